#pragma once

#include <string>
#include <vector>

#include "books/account_files.hpp"
#include "books/month_amounts_record.hpp"
#include "books/transaction_files.hpp"

namespace tallix::bench {

// How the chart's accounts were created, which is the order of the index.
enum class IndexOrder {
  kShuffled,  // numbers 1 to 4000 in a shuffled order
  kFalling,   // numbers 4000 down to 1: the index sort's worst case
};

// Books at the capacity of the files: 4000 accounts in the order of their
// creation and 9999 transactions whose plus and minus accounts are among the
// last twenty of the index, the worst case for a look-up that scans the
// index from its first record. The same order gives the same books.
struct CapacityBooks {
  std::string company_name;
  std::string password;
  std::vector<Account> accounts;
  std::vector<Transaction> transactions;
  // A budget for every income and expense account (BUDGET.dat, beside
  // account record n at n - 1); other accounts' months are "0".
  std::vector<BudgetRecord> budgets;
};

CapacityBooks plan_capacity_books(IndexOrder order);

// The books in the system's own files in `folder` (which must exist),
// written by the programs' own record writers.
void write_capacity_books(const std::string& folder,
                          const CapacityBooks& books);

// The same books as a plain-text journal that ledger and hledger read: one
// entry per transaction, the plus account taking the amount and the minus
// account giving it.
void write_plain_text_journal(const std::string& path,
                              const CapacityBooks& books);

// The same journal with the budgets as hledger's periodic transactions, one
// a month ("~ 2026-MM"), income negative, the rest to Equity:Budget, for
// `hledger bal --budget`.
void write_budget_journal(const std::string& path, const CapacityBooks& books);

}  // namespace tallix::bench
