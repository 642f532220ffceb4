#pragma once

// Prepared books for the transaction program's tests: the master record,
// the account file and its index, and the journal, written byte by byte as
// the other programs would have left them.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/book_builder.hpp"
#include "support/program_fixture.hpp"
#include "support/recording_storage.hpp"
#include "support/text.hpp"
#include "transactions/transactions_program.hpp"

namespace tallix::testing {

struct MasterValues {
  std::string account_count = "0";
  std::string auto_journal_count = "0";
  std::string transaction_count = "0";
  std::string current_cycle = "3";
  std::string password;
  std::string company_name = "ACME WIDGETS";
  std::string data_drive = "B:";
};

// The 69 bytes of master record 1: counts as number text (" 4"), the cycle
// as typed in set-up.
inline std::string master_record(const MasterValues& values) {
  MasterFields fields;
  fields.account_count = " " + values.account_count;
  fields.auto_journal_count = " " + values.auto_journal_count;
  fields.transaction_count = " " + values.transaction_count;
  fields.current_cycle = values.current_cycle;
  fields.password = values.password;
  fields.company_name = values.company_name;
  fields.data_drive = values.data_drive;
  return master_record_bytes(fields);
}

struct AccountValues {
  std::string number;  // as typed
  std::string name;
  std::string flag = " ";
};

// Account record n and index record n for the n-th account.
inline std::string account_records(const std::vector<AccountValues>& accounts) {
  std::string bytes;
  for (const AccountValues& account : accounts) {
    bytes +=
        account_record(account.number, account.name, "100.00", account.flag);
  }
  return bytes;
}

inline std::string index_records(const std::vector<AccountValues>& accounts) {
  std::string bytes;
  for (std::size_t n = 1; n <= accounts.size(); ++n) {
    bytes += index_record(accounts[n - 1].number, record_number_text(n));
  }
  return bytes;
}

// A chart of accounts for most tests: ordinary accounts on both sides, a
// deleted one and a title one.
inline std::vector<AccountValues> standard_chart() {
  return {{"101", "CASH IN BANK"},       {"0201", "PETTY CASH"},
          {"150", "OLD FURNITURE", "D"}, {"100", "CURRENT ASSETS", "T"},
          {"3010", "RENT EXPENSE"},      {"2010", "SALES"}};
}

// The books on drive B: of a folder: master record, accounts, journal.
class Books {
 public:
  explicit Books(const std::filesystem::path& folder) : folder_(folder) {
    std::filesystem::create_directory(folder_ / "B");
  }

  void write(const MasterValues& master,
             const std::vector<AccountValues>& accounts = standard_chart(),
             const std::vector<TransactionValues>& journal = {}) {
    write_file(folder_ / "TLACTPW.DAT", bytes_of(master_record(master)));
    write_file(folder_ / "B" / "TALLIX.dat",
               bytes_of(account_records(accounts)));
    write_file(folder_ / "B" / "TALLIX.key", bytes_of(index_records(accounts)));
    std::string records;
    for (const TransactionValues& t : journal) {
      records += transaction_record(t);
    }
    write_file(folder_ / "B" / "TLtran.DAT", bytes_of(records));
  }

  // Record n (51 bytes) of TLtran.DAT or TLajor.DAT; zero bytes past the end.
  std::string journal_record(int n) const { return record("TLtran.DAT", n); }
  std::string auto_journal_record(int n) const {
    return record("TLajor.DAT", n);
  }
  std::vector<std::uint8_t> journal_bytes() const {
    return file_bytes(folder_ / "B" / "TLtran.DAT");
  }
  std::vector<std::uint8_t> auto_journal_bytes() const {
    return file_bytes(folder_ / "B" / "TLajor.DAT");
  }
  // The master record as it stands on disk.
  std::string master() const {
    const std::vector<std::uint8_t> bytes = file_bytes(folder_ / "TLACTPW.DAT");
    std::string text(bytes.begin(), bytes.end());
    text.resize(69, '\0');
    return text.substr(0, 69);
  }
  std::string transaction_count() const { return master().substr(20, 5); }
  std::string auto_journal_count() const { return master().substr(5, 5); }

 private:
  std::string record(const char* name, int n) const {
    const std::vector<std::uint8_t> bytes = file_bytes(folder_ / "B" / name);
    std::string text(51, '\0');
    const auto start = static_cast<std::size_t>(n - 1) * 51;
    for (std::size_t i = 0; i < 51 && start + i < bytes.size(); ++i) {
      text[i] = static_cast<char>(bytes[start + i]);
    }
    return text;
  }

  std::filesystem::path folder_;
};

// The keys of one field: what is typed, and Enter unless the field is
// full (the editor then ends by itself).
inline std::string field_keys(std::string_view typed, std::size_t width) {
  std::string keys(typed);
  if (typed.size() < width) {
    keys += '\r';
  }
  return keys;
}

// The keys of one transaction typed on the form.
inline std::string transaction_keys(std::string_view description,
                                    std::string_view amount,
                                    std::string_view date,
                                    std::string_view plus_account,
                                    std::string_view minus_account) {
  return field_keys(description, 20) + field_keys(amount, 9) +
         field_keys(date, 10) + field_keys(plus_account, 4) +
         field_keys(minus_account, 4);
}

// The program on the scripted console with prepared books.
class TransactionsTest : public ::testing::Test {
 protected:
  RunResult run() { return run_transactions(fixture.context); }
  // Runs until the script ends at a key prompt; the screen stays as shown.
  void run_to_end_of_script() { EXPECT_THROW(run(), ScriptEnded); }
  void type(std::string_view keys) { fixture.terminal.type(keys); }
  int beeps() const { return fixture.terminal.beeps(); }
  std::string row(int n) const { return fixture.row(n); }

  ProgramFixture fixture;
  Books books{fixture.folder.path()};
};

}  // namespace tallix::testing
