/*
 * Lays a small set of books in a test's folder and reads raw fields back from the files, so tests
 * can check what a run left on disk. The master file goes in the folder itself and the other files
 * in its subfolder B. A periods test writes the books, types the keys and then runs the program,
 * since the script must hold its keys before the run. The readers open the file again at each call
 * and so show its present state.
 */
#pragma once

// Prepared books for the periods program's tests: the master record, the
// chart, the journal, the auto-journal and the year-to-date records, written
// byte by byte as the other programs leave them.

#include <filesystem>
#include <string>
#include <vector>

#include "periods/periods_program.hpp"
#include "programs/transactions_books.hpp"

namespace tallix::testing {

struct ChartValues {
  std::string number;
  std::string name;
  std::string balance = "0";
  std::string flag = " ";
};

// One account of each type, a deleted one and a title one.
inline std::vector<ChartValues> periods_chart() {
  // The order here gives the record numbers, not the account numbers: CASH is record 1 and
  // RETAINED record 7. The deleted and the title account take records and are counted too.
  return {{"101", "CASH", "1000"},
          {"1010", "LOAN", "400"},
          {"2010", "SALES", "0"},
          {"3010", "RENT", "0"},
          {"150", "OLD FURNITURE", "0", "D"},
          {"100", "ASSETS", "0", "T"},
          {"1500", "RETAINED", "600"}};
}

class PeriodsFolder {
 public:
  explicit PeriodsFolder(const std::filesystem::path& folder)
      : folder_(folder) {
    // A folder B that is already there is no error, but the folder above it must exist.
    std::filesystem::create_directory(folder_ / "B");
  }

  void write(MasterValues master, const std::vector<ChartValues>& chart,
             const std::vector<TransactionValues>& journal = {},
             const std::vector<TransactionValues>& auto_journal = {}) {
    // The three counts come from the lists, whatever the caller set in them; the master is taken
    // by value, so the caller's own copy keeps its values.
    master.account_count = std::to_string(chart.size());
    master.transaction_count = std::to_string(journal.size());
    master.auto_journal_count = std::to_string(auto_journal.size());
    write_file(folder_ / "TLACTPW.DAT", bytes_of(master_record(master)));
    std::string accounts;
    std::string index;
    std::string months;
    for (std::size_t n = 1; n <= chart.size(); ++n) {
      const ChartValues& a = chart[n - 1];
      accounts += account_record(a.number, a.name, a.balance, a.flag);
      // Index record n points to account record n, in the order of the chart and not sorted by
      // number.
      index += index_record(a.number, record_number_text(n));
      months += month_amounts_record({});
    }
    write_file(folder_ / "B" / "TALLIX.dat", bytes_of(accounts));
    write_file(folder_ / "B" / "TALLIX.key", bytes_of(index));
    write_file(folder_ / "B" / "YTDAMT.dat", bytes_of(months));
    // Budgets get the same bytes as the year-to-date file: one record without amounts for each
    // account.
    write_file(folder_ / "B" / "BUDGET.dat", bytes_of(months));
    write_file(folder_ / "B" / "TLtran.DAT", bytes_of(records(journal)));
    write_file(folder_ / "B" / "TLajor.DAT", bytes_of(records(auto_journal)));
    // The books are private, as the programs make them.
    for (const char* name :
         {"TLACTPW.DAT", "B/TALLIX.dat", "B/TALLIX.key", "B/YTDAMT.dat",
          "B/BUDGET.dat", "B/TLtran.DAT", "B/TLajor.DAT"}) {
      std::filesystem::permissions(folder_ / name,
                                   std::filesystem::perms::owner_read |
                                       std::filesystem::perms::owner_write);
    }
  }

  // Field k (1 to 12) of year-to-date record r, blanks dropped.
  std::string month_field(int record, int k) const {
    const std::string bytes = text_of("B/YTDAMT.dat");
    // A record is 12 fields of 10 bytes, both counted from 1: record 2, field 3 starts at 120 + 20
    // = 140.
    const std::size_t at = static_cast<std::size_t>(record - 1) * 120 +
                           static_cast<std::size_t>(k - 1) * 10;
    // Tells a field beyond the end of the file from a blank one, which comes back as an empty
    // string.
    if (at + 10 > bytes.size()) return "<none>";
    std::string field = bytes.substr(at, 10);
    while (!field.empty() && field.back() == ' ') field.pop_back();
    return field;
  }
  // Cut to the record's 69 bytes, because a program that saves the file pads it with zeros to a
  // whole block.
  std::string master() const { return text_of("TLACTPW.DAT").substr(0, 69); }
  // Bytes 26 to 30 with their blanks kept, so an expected value needs its padding too.
  std::string current_cycle() const { return master().substr(25, 5); }
  std::string transaction_count() const { return master().substr(20, 5); }
  std::string journal_record(int n) const {
    // Records are 51 bytes, counted from 1. A record that starts beyond the end of the file makes
    // substr throw.
    return text_of("B/TLtran.DAT")
        .substr(static_cast<std::size_t>(n - 1) * 51, 51);
  }
  std::string text_of(const std::string& name) const {
    const std::vector<std::uint8_t> bytes = file_bytes(folder_ / name);
    return std::string(bytes.begin(), bytes.end());
  }

 private:
  static std::string records(const std::vector<TransactionValues>& list) {
    std::string bytes;
    for (const TransactionValues& t : list) bytes += transaction_record(t);
    return bytes;
  }

  std::filesystem::path folder_;
};

class PeriodsTest : public ::testing::Test {
 protected:
  RunResult run() { return run_periods(fixture.context); }
  // Passes only if the program still wants a key when the script runs out, which leaves the screen
  // as it was at that point.
  void run_to_end_of_script() { EXPECT_THROW(run(), ScriptEnded); }
  void type(std::string_view keys) { fixture.terminal.type(keys); }
  int beeps() const { return fixture.terminal.beeps(); }
  std::string row(int n) const { return fixture.row(n); }

  // Must stay declared before books, whose initialiser takes the fixture's folder: members are
  // built in the order of their declaration.
  ProgramFixture fixture;
  PeriodsFolder books{fixture.folder.path()};
};

}  // namespace tallix::testing
