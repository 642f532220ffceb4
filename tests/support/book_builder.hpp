#pragma once

// The one builder of books for the tests: the master record, the accounts
// with their index entries, the journal and the budgets, laid out byte by
// byte from this file's own knowledge of the record layouts. It uses none of
// the programs' codecs on purpose: a field that moves in the programs' code
// then shows as a failing test instead of moving here too.
//
// Books can also be written as text (`BookBuilder::from_text`), one line a
// record, fields parted by "|":
//
//   company SHOP
//   cycle 3
//   drive B:
//   account 101 | Cash | 100.00
//   account 2002 | Old fees | | D
//   transaction 2 | 02-01-1986 | Rent Feb | 5 | 3010 | 101
//   budget 2001 | 40 40 40
//
// A transaction is its cycle, date, description, amount, plus and minus
// account; a budget names its account and gives its months from the first,
// the rest 0. Blank lines and lines from "#" on are comments.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "support/memory_storage.hpp"
#include "support/program_fixture.hpp"
#include "support/text.hpp"

namespace tallix::testing {

// The 42 bytes of an account record: number, name, beginning balance and
// flag as typed, the balance carried at 0.
inline std::string account_record(std::string_view number,
                                  std::string_view name,
                                  std::string_view balance = "",
                                  std::string_view flag = "") {
  return padded(number, 5) + padded(name, 16) + padded(balance, 10) +
         padded(flag, 1) + padded("0", 10);
}

// The number text of a record number, as an index entry holds it: a blank
// for the sign, then the digits. (Appended, not "literal" + std::string, of
// which g++ 12 at -O3 warns falsely: GCC bug 105329.)
inline std::string record_number_text(std::size_t record) {
  std::string text(1, ' ');
  text += std::to_string(record);
  return text;
}

// The 10 bytes of an index entry: the account number and its record number.
inline std::string index_record(std::string_view number,
                                std::string_view record) {
  return padded(number, 5) + padded(record, 5);
}

struct TransactionValues {
  std::string description;
  std::string cycle = " 3";
  std::string amount;
  std::string date = "03-01-1986";
  std::string plus_account;
  std::string minus_account;
};

// The 51 bytes of one transaction record.
inline std::string transaction_record(const TransactionValues& t) {
  return padded(t.description, 20) + padded(t.cycle, 3) + padded(t.amount, 10) +
         padded(t.date, 10) + padded(t.plus_account, 4) +
         padded(t.minus_account, 4);
}

// The fields of master record 1, each as stored: counts as number text
// (" 4"), the cycle as typed in set-up.
struct MasterFields {
  std::string account_count = " 0";
  std::string auto_journal_count = " 0";
  std::string transaction_count = " 0";
  std::string current_cycle = "3";
  std::string password;
  std::string company_name = "ACME WIDGETS";
  std::string data_drive;
};

// The 69 bytes of master record 1.
inline std::string master_record_bytes(const MasterFields& m) {
  return padded(m.account_count, 5) + padded(m.auto_journal_count, 5) +
         padded(" 0", 5) + padded(" 0", 5) + padded(m.transaction_count, 5) +
         padded(m.current_cycle, 5) + padded(m.password, 5) +
         padded(m.company_name, 32) + padded(m.data_drive, 2);
}

// The 120 bytes of a record of twelve month amounts (a budget, the year's
// amounts): each month as stored, the months not given 0.
inline std::string month_amounts_record(
    const std::vector<std::string>& months) {
  std::string bytes;
  for (std::size_t month = 0; month < 12; ++month) {
    bytes += padded(month < months.size() ? months[month] : "0", 10);
  }
  return bytes;
}

// A record file as the record layer leaves it: whole 128-byte blocks, zero
// bytes after the last record.
inline std::vector<std::uint8_t> in_blocks(const std::string& records) {
  std::vector<std::uint8_t> bytes = bytes_of(records);
  bytes.resize((bytes.size() + 127) / 128 * 128, 0);
  return bytes;
}

struct BookAccount {
  std::string number;
  std::string name;
  std::string balance;
  std::string flag;
};

struct BookBuilder {
  std::string company = "ACME WIDGETS";
  std::string drive;  // the data drive as stored: blanks, the current folder
  std::vector<BookAccount> accounts;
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
  std::string password;

  // Books written as text (above); a line it cannot read is an
  // std::invalid_argument naming the line.
  static BookBuilder from_text(std::string_view text);

  std::string master() const {
    const auto count = [](const std::string& given, std::size_t records) {
      return given.empty() ? record_number_text(records) : given;
    };
    MasterFields fields;
    fields.account_count = count(account_count, accounts.size());
    fields.transaction_count = count(transaction_count, journal.size());
    fields.current_cycle = current_cycle;
    fields.password = password;
    fields.company_name = company;
    fields.data_drive = drive;
    return master_record_bytes(fields);
  }
  std::string account_bytes() const {
    std::string bytes;
    for (const BookAccount& a : accounts) {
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
      bytes += month_amounts_record(months);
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
  }
  // Every file into the one folder, whatever the drive says.
  void write_into(const std::filesystem::path& folder) const {
    write_file(folder / "TLACTPW.DAT", bytes_of(master()));
    write_file(folder / "TALLIX.dat", bytes_of(account_bytes()));
    write_file(folder / "TALLIX.key", bytes_of(index_bytes()));
    write_file(folder / "TLtran.DAT", bytes_of(journal_bytes()));
    if (!budgets.empty()) {
      write_file(folder / "BUDGET.dat", bytes_of(budget_bytes()));
    }
  }
  // The master file into the folder and the data files onto the data
  // drive: the folder itself, or its folder of the drive's letter.
  void lay_out_in(const std::filesystem::path& folder) const {
    std::filesystem::path data = folder;
    if (drive.size() == 2 && drive[1] == ':') {
      data = folder / std::string(1, drive[0]);
      std::filesystem::create_directories(data);
    }
    write_into(data);
    if (data != folder) {
      std::filesystem::rename(data / "TLACTPW.DAT", folder / "TLACTPW.DAT");
    }
  }
};

namespace book_text {

inline std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
    text.remove_prefix(1);
  }
  while (!text.empty() &&
         (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

inline std::vector<std::string> split(std::string_view text, char mark) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(mark, start);
    parts.emplace_back(trimmed(text.substr(start, end - start)));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

}  // namespace book_text

inline BookBuilder BookBuilder::from_text(std::string_view text) {
  BookBuilder books;
  books.company.clear();
  std::vector<std::pair<std::string, std::vector<std::string>>> budgets;
  int line_number = 0;
  for (const std::string& raw : book_text::split(text, '\n')) {
    ++line_number;
    const std::string_view line =
        book_text::trimmed(std::string_view(raw).substr(0, raw.find('#')));
    if (line.empty()) continue;
    const std::size_t blank = line.find(' ');
    const std::string_view word = line.substr(0, blank);
    const std::string rest(
        blank == std::string_view::npos ? "" : line.substr(blank + 1));
    const std::vector<std::string> fields = book_text::split(rest, '|');
    const auto refuse = [&](const std::string& why) {
      throw std::invalid_argument("books line " + std::to_string(line_number) +
                                  ": " + why + ": " + raw);
    };
    if (word == "company") {
      books.company = book_text::trimmed(rest);
    } else if (word == "cycle") {
      books.current_cycle = book_text::trimmed(rest);
    } else if (word == "drive") {
      books.drive = book_text::trimmed(rest);
    } else if (word == "password") {
      books.password = book_text::trimmed(rest);
    } else if (word == "account") {
      if (fields.empty() || fields.size() > 4) refuse("number | name [| ...]");
      BookAccount account;
      account.number = fields[0];
      if (fields.size() > 1) account.name = fields[1];
      if (fields.size() > 2) account.balance = fields[2];
      if (fields.size() > 3) account.flag = fields[3];
      books.accounts.push_back(account);
    } else if (word == "transaction") {
      if (fields.size() != 6) {
        refuse("cycle | date | description | amount | plus | minus");
      }
      TransactionValues t;
      t.cycle = " " + fields[0];
      t.date = fields[1];
      t.description = fields[2];
      t.amount = fields[3];
      t.plus_account = fields[4];
      t.minus_account = fields[5];
      books.journal.push_back(t);
    } else if (word == "budget") {
      if (fields.size() != 2) refuse("account | months");
      std::vector<std::string> months;
      for (const std::string& month : book_text::split(fields[1], ' ')) {
        if (!month.empty()) months.push_back(month);
      }
      if (months.size() > 12) refuse("more than twelve months");
      budgets.emplace_back(fields[0], months);
    } else {
      refuse("unknown record");
    }
  }
  for (const auto& [number, months] : budgets) {
    std::size_t record = 0;
    while (record < books.accounts.size() &&
           books.accounts[record].number != number) {
      ++record;
    }
    if (record == books.accounts.size()) {
      throw std::invalid_argument("a budget of no account: " + number);
    }
    if (books.budgets.size() <= record) books.budgets.resize(record + 1);
    books.budgets[record] = months;
  }
  return books;
}

}  // namespace tallix::testing
