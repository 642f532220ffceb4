#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "books/reconciliation_files.hpp"
#include "figures/model/amount.hpp"
#include "figures/model/calendar_date.hpp"
#include "figures/model/chart.hpp"

namespace tallix {

class Figures;

struct AccountReconciliation;

// One side of a transaction that names the account being reconciled, or an
// item brought forward of the account, as the reconciliation sees it.
struct ReconcileSide {
  int transaction = 0;  // 0: an item brought forward
  int item = 0;         // the item's record number, for an item
  TransactionSide side = TransactionSide::kPlus;
  std::optional<CalendarDate> date;  // none: the date is no date
  std::string date_text;             // as stored, without its padding
  std::string description;           // as stored, without its padding
  // On the account's normal side: positive raises its balance (a deposit,
  // or a charge of a liability), negative lowers it (a payment).
  Amount amount;
  // As read: a reconciled mark whose statement is not on file reads as
  // cleared (its finish never reached the statement's record), and a
  // cleared mark of a transaction changed since reads as uncleared.
  MarkStatus status = MarkStatus::kUncleared;
  int statement = 0;  // the statement of a reconciled side
  // Of a side not reconciled: the statement a correction took it off, as
  // its mark names it (0: none); every mark written for it keeps it.
  int taken_off = 0;
  // A reconciled side whose transaction changed since it was marked.
  bool changed = false;
  std::uint32_t fingerprint = 0;  // of the transaction as it stands
  std::string account;            // the side's account number as stored

  bool deposit() const { return !amount.negative(); }
  bool brought_forward() const { return item != 0; }
  // The mark this side has, with the status given (a side not reconciled
  // keeps the statement it was taken off).
  ReconcileMark mark(MarkStatus new_status, int new_statement = 0) const;
  // The same of an item brought forward: its record as it is to be written.
  ItemWrite item_mark(const AccountReconciliation& account,
                      MarkStatus new_status, int new_statement = 0) const;
};

// An account's reconciliation as the books and the two files hold it.
struct AccountReconciliation {
  ChartLine line;
  std::string account;         // the account number, without blanks
  bool credit_normal = false;  // a liability: credit positive
  Amount beginning;            // the beginning balance, on the normal side
  std::vector<BankStatement> statements;  // the account's, in order
  // The statements of the account that a correction took a side off, as
  // the marks on file name them (the side may be of another account now).
  std::set<int> taken_off;
  // The items brought forward first, in their order, then the sides of
  // the transactions in their order.
  std::vector<ReconcileSide> sides;
  // Every item brought forward on file (of any account), item k at k - 1.
  std::vector<BroughtForward> items;

  // The last statement's ending balance; before the first, the beginning
  // balance less the items brought forward (what the bank had then).
  Amount opening() const;
  // The last statement's ending date; none before the first.
  std::optional<CalendarDate> last_ending_date() const;
  // The next statement's number.
  int next_number() const { return static_cast<int>(statements.size()) + 1; }
  // The account's balance from the beginning balance and every side of a
  // transaction dated on or before the day (undated sides not counted; the
  // items brought forward are in the beginning balance already).
  Amount book_balance_at(const CalendarDate& day) const;
};

// The account of a chart line with its sides and statements; figures that
// keep the posted journal.
AccountReconciliation account_reconciliation(const Figures& figures,
                                             ChartLine line,
                                             const ReconciliationOnFile& file);

// The places in `sides` of those a statement ending on `ending` lists:
// every one not reconciled, dated up to the ending date or not dated, in
// date order (the undated last), equal dates by transaction number.
std::vector<std::size_t> listed_sides(const AccountReconciliation& account,
                                      const CalendarDate& ending);

// The bottom rows of the reconcile screen.
struct ReconcileTotals {
  Amount opening;
  Amount cleared_deposits;
  Amount cleared_payments;  // a positive sum
  Amount cleared_balance;
  Amount statement_balance;
  Amount difference;  // the statement's balance less the cleared balance
};

// The totals over the listed sides, `cleared[i]` telling whether the i-th
// listed side is now cleared.
ReconcileTotals reconcile_totals(const AccountReconciliation& account,
                                 const std::vector<std::size_t>& listed,
                                 const std::vector<bool>& cleared,
                                 const Amount& statement_balance);

// The status of every side of every transaction, as the exports mark their
// postings, read as the reconciliation reads it; and whether each account's
// opening balance is reconciled (it is the first statement's opening).
// A reconciled account's opening balance is split: the part the bank had
// reconciled (the last statement's ending balance, or before the first the
// beginning balance less the items brought forward), and each item brought
// forward under its own mark. Debit positive, as the exports post them.
struct OpeningPart {
  Amount amount;
  MarkStatus status = MarkStatus::kUncleared;
};

class PostingStatuses {
 public:
  PostingStatuses() = default;
  PostingStatuses(const Figures& figures, const ReconciliationOnFile& file);

  MarkStatus of(int transaction, TransactionSide side) const;
  bool opening_reconciled(ChartLine line) const;
  // The parts of a reconciled account's opening posting; none for another.
  const std::vector<OpeningPart>& opening_parts(ChartLine line) const;

 private:
  std::vector<MarkStatus> sides_;  // 2n - 2 the plus side, 2n - 1 the minus
  std::vector<bool> openings_;     // by chart line
  std::vector<std::vector<OpeningPart>> parts_;  // by chart line
};

}  // namespace tallix
