#pragma once

// Books for the figures' tests, laid into memory byte by byte as the
// programs write them: the master record, the accounts with their index
// entries, the journal. The data drive is the current folder.

#include <string>
#include <vector>

#include "support/memory_storage.hpp"
#include "support/program_fixture.hpp"
#include "support/record_bytes.hpp"
#include "support/text.hpp"

namespace tallix::testing {

struct FigureAccount {
  std::string number;
  std::string name;
  std::string balance;
  std::string flag;
};

struct FiguresBooks {
  std::string company = "ACME WIDGETS";
  std::string drive;  // the data drive as stored: blanks, the current folder
  std::vector<FigureAccount> accounts;
  std::vector<TransactionValues> journal;
  // The budget records, one per account from the first, each its twelve
  // months as stored; empty: no BUDGET.dat.
  std::vector<std::vector<std::string>> budgets;
  // Index entries as stored; empty: one per account, in creation order.
  std::vector<std::string> index;
  // Counts as stored; empty: the number of records.
  std::string account_count;
  std::string transaction_count;
  std::string current_cycle = "3";
  // The bytes of EQUITY.dat, the equity range; empty: no such file.
  std::string equity_range;

  std::string master() const {
    const auto count = [](const std::string& given, std::size_t records) {
      return padded(given.empty() ? " " + std::to_string(records) : given, 5);
    };
    return count(account_count, accounts.size()) + padded(" 0", 5) +
           padded(" 0", 5) + padded(" 0", 5) +
           count(transaction_count, journal.size()) + padded(current_cycle, 5) +
           padded("", 5) + padded(company, 32) + padded(drive, 2);
  }
  std::string account_bytes() const {
    std::string bytes;
    for (const FigureAccount& a : accounts) {
      bytes += account_record(a.number, a.name, a.balance, a.flag);
    }
    return bytes;
  }
  std::string index_bytes() const {
    std::string bytes;
    if (!index.empty()) {
      for (const std::string& entry : index) bytes += entry;
      return bytes;
    }
    for (std::size_t n = 1; n <= accounts.size(); ++n) {
      bytes += index_record(accounts[n - 1].number, record_number_text(n));
    }
    return bytes;
  }
  std::string budget_bytes() const {
    std::string bytes;
    for (const std::vector<std::string>& months : budgets) {
      for (std::size_t month = 0; month < 12; ++month) {
        bytes += padded(month < months.size() ? months[month] : "0", 10);
      }
    }
    return bytes;
  }
  std::string journal_bytes() const {
    std::string bytes;
    for (const TransactionValues& t : journal) bytes += transaction_record(t);
    return bytes;
  }

  void put_into(MemoryStorage& storage) const {
    storage.put("TLACTPW.DAT", bytes_of(master()));
    storage.put("TALLIX.dat", bytes_of(account_bytes()));
    storage.put("TALLIX.key", bytes_of(index_bytes()));
    storage.put("TLtran.DAT", bytes_of(journal_bytes()));
    if (!budgets.empty()) storage.put("BUDGET.dat", bytes_of(budget_bytes()));
    if (!equity_range.empty()) {
      storage.put("EQUITY.dat", bytes_of(equity_range));
    }
  }
  void write_into(const std::filesystem::path& folder) const {
    write_file(folder / "TLACTPW.DAT", bytes_of(master()));
    write_file(folder / "TALLIX.dat", bytes_of(account_bytes()));
    write_file(folder / "TALLIX.key", bytes_of(index_bytes()));
    write_file(folder / "TLtran.DAT", bytes_of(journal_bytes()));
    if (!budgets.empty()) {
      write_file(folder / "BUDGET.dat", bytes_of(budget_bytes()));
    }
    if (!equity_range.empty()) {
      write_file(folder / "EQUITY.dat", bytes_of(equity_range));
    }
  }
};

}  // namespace tallix::testing
