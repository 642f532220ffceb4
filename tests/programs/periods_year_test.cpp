// The year-end close: the new year's balances, the closed year kept beside
// the books, its refusals, and the close killed at each of its calls.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "accounts/account_program.hpp"
#include "books/reconciliation_files.hpp"
#include "programs/periods_books.hpp"
#include "reconcile/reconcile_program.hpp"
#include "reports/reports_program.hpp"
#include "support/crash_harness.hpp"
#include "support/program_run.hpp"
#include "tallix-books/books_command.hpp"

namespace tallix::testing {
namespace {

namespace fs = std::filesystem;

// Drives the year-end close and its reopening with scripted keys and compares the books folder
// before and after. A small fixed year is written, the program runs over it, and snapshot() turns
// the folder into a map that one == can compare. The crash tests first run uninterrupted to learn
// the end state and the number of writes, then repeat the run on a fresh folder, killed at each of
// those calls. If the CLOSING or REOPENING marker stands after the kill, the next run must finish
// the work; if not, the folder must equal one of the two whole states.
TransactionValues posted(std::string description, std::string cycle,
                         std::string amount, std::string plus,
                         std::string minus) {
  return TransactionValues{std::move(description), std::move(cycle),
                           std::move(amount),      "03-01-1986",
                           std::move(plus),        std::move(minus)};
}

// Cash 101 moves by 99 + 1200 - 150.5 + 0.125 - 10 = 1138.625, while sales of 1299 less rent of
// 160.5 give a net income of 1138.5; the loan makes the difference and brings in a third decimal.
// The tests below rely on these sums and on there being five entries.
std::vector<TransactionValues> the_year() {
  return {posted("Old sale", " 2", "99", "101", "2010"),
          posted("Sale", " 3", "1200", "101", "2010"),
          posted("Rent", " 3", "150.5", "3010", "101"),
          posted("Loan", " 3", "0.125", "101", "1010"),
          posted("Later rent", "12", "10", "3010", "101")};
}

MasterValues at_cycle(std::string cycle) {
  MasterValues master;
  master.current_cycle = std::move(cycle);
  return master;
}

// Every file under a folder with its bytes and mode; a folder as an empty
// entry with its mode. Files a crash left beside their target (".new")
// and folders of a close that never reached its marker are left out, and
// so is the count of closes and reopens, which moves on each time one is
// finished, however often that is.
struct Entry {
  std::vector<std::uint8_t> bytes;
  fs::perms mode = fs::perms::none;
  // Compares the mode too, so a file left read-only makes two snapshots differ even when its bytes
  // agree.
  friend bool operator==(const Entry&, const Entry&) = default;
};
using Snapshot = std::map<std::string, Entry>;

Snapshot snapshot(const fs::path& folder) {
  Snapshot entries;
  for (const fs::directory_entry& entry :
       fs::recursive_directory_iterator(folder)) {
    const std::string name = entry.path().lexically_relative(folder).string();
    if (name.find(".new") != std::string::npos ||
        name.find(".next") != std::string::npos || name == "TLGEN.DAT") {
      continue;
    }
    const fs::perms mode = entry.status().permissions() & fs::perms::all;
    entries[name] = Entry{entry.is_directory() ? std::vector<std::uint8_t>{}
                                               : file_bytes(entry.path()),
                          mode};
  }
  return entries;
}

// The names under a folder that a stopped close or replace leaves.
std::vector<std::string> leftovers_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry :
       fs::recursive_directory_iterator(folder)) {
    const std::string name = entry.path().lexically_relative(folder).string();
    if (name.find(".new") != std::string::npos ||
        name.find(".next") != std::string::npos) {
      names.push_back(name);
    }
  }
  return names;
}

// The next writer after a crash: periods, its note of an unfinished close
// answered when there is one, then its menu left.
void run_the_next_writer(PosixStorage& storage, bool unfinished) {
  ScriptedTerminal terminal;
  terminal.type(unfinished ? " X" : "X");
  run_program(storage, terminal, run_periods);
}

// Records are 42 bytes long and counted from 1, with the 10 characters of the balance at offset
// 21: record 7 starts at 252 and its balance at 273. The padding is cut, so a blank field gives an
// empty string; substr throws when the file ends before the offset.
std::string balance_of(const PeriodsFolder& books, int record) {
  std::string field =
      books.text_of("B/TALLIX.dat")
          .substr(static_cast<std::size_t>(record - 1) * 42 + 21, 10);
  while (!field.empty() && field.back() == ' ') field.pop_back();
  return field;
}

TEST_F(PeriodsTest, ClosingTheYearCarriesTheBalancesAndKeepsTheYear) {
  books.write(at_cycle("12"), periods_chart(), the_year(),
              {posted("Rent", " 1", "500", "3010", "101")});
  const Snapshot before = snapshot(fixture.folder.path());
  // A sales account is no place for retained earnings: a beep.
  type("4\r2010\r1500\r");
  run_to_end_of_script();
  EXPECT_EQ(beeps(), 1);
  EXPECT_NE(row(10).find("Close the year 1986 (Y/N) - "), std::string::npos);
  EXPECT_NE(row(13).find("Net income of the year:    1138.500"),
            std::string::npos);

  type("4\r1500\rYX");
  ASSERT_TRUE(run().has_value());
  struct Carried {
    int record;
    const char* balance;
  };
  // Cash and the loan keep their balances, sales and rent start at 0, the
  // retained earnings take the net income: 600 + 1299 - 160.5.
  for (const Carried& c : {Carried{1, "2138.625"}, Carried{2, "400.125"},
                           Carried{3, "0"}, Carried{4, "0"}, Carried{5, "0"},
                           Carried{6, "0"}, Carried{7, "1738.5"}}) {
    SCOPED_TRACE(c.record);
    EXPECT_EQ(balance_of(books, c.record), c.balance);
    for (int month = 1; month <= 12; ++month) {
      EXPECT_EQ(books.month_field(c.record, month), "0");
    }
  }
  EXPECT_EQ(books.transaction_count(), " 0   ");
  EXPECT_EQ(books.current_cycle(), "1    ");
  EXPECT_EQ(books.text_of("B/TLtran.DAT"), "");
  // The auto-journal and the budgets stay.
  EXPECT_EQ(books.master().substr(5, 5), " 1   ");
  EXPECT_EQ(books.text_of("B/TLajor.DAT"),
            std::string(before.at("B/TLajor.DAT").bytes.begin(),
                        before.at("B/TLajor.DAT").bytes.end()));

  // The closed year: the books byte for byte, owner-only and read-only,
  // with the year to date of every month.
  const fs::path year = fixture.folder / "YEAR-1986";
  const Snapshot closed = snapshot(year);
  for (const auto& [name, entry] : before) {
    SCOPED_TRACE(name);
    ASSERT_EQ(closed.count(name), 1U);
    if (name == "B") {
      EXPECT_EQ(closed.at(name).mode, fs::perms::owner_all);
    } else if (name != "B/YTDAMT.dat") {
      EXPECT_EQ(closed.at(name).bytes, entry.bytes);
      EXPECT_EQ(closed.at(name).mode, fs::perms::owner_read);
    }
  }
  EXPECT_EQ(fs::status(year).permissions() & fs::perms::all,
            fs::perms::owner_all);
  // Its mark tells every writer started in it that it is closed.
  EXPECT_EQ(file_bytes(year / "CLOSED-YEAR"), bytes_of("1986\n"));
  EXPECT_EQ(fs::status(year / "CLOSED-YEAR").permissions() & fs::perms::all,
            fs::perms::owner_read);
  PeriodsFolder archive(year);
  EXPECT_EQ(archive.month_field(1, 2), "99");
  EXPECT_EQ(archive.month_field(1, 3), "1049.625");
  EXPECT_EQ(archive.month_field(1, 12), "-10");
  EXPECT_EQ(archive.month_field(4, 12), "10");
  EXPECT_EQ(archive.month_field(7, 12), "0");
  EXPECT_FALSE(fs::exists(fixture.folder / "CLOSING"));
  EXPECT_FALSE(fs::exists(fixture.folder / "YEAR-1986.next"));
}

TEST_F(PeriodsTest, RefusedYearEndClosesWriteNothing) {
  struct Case {
    const char* name;
    std::string cycle;
    std::vector<ChartValues> chart;
    std::vector<TransactionValues> journal;
    std::string keys;
    const char* shown;
  };
  std::vector<ChartValues> wide = periods_chart();
  // 999999999 still fits the 10 characters of the balance field, but the year adds 1138.625 to
  // cash, and 1000001137.625 does not fit.
  wide[0].balance = "999999999";
  std::vector<TransactionValues> not_on_file = the_year();
  not_on_file.push_back(posted("Lost", "12", "5", "999", "101"));
  // The keys show how far the dialogue gets before the refusal: the first two cases are refused on
  // the 4 alone, the third after the retained earnings account is given, the last on the year
  // typed in place of the one offered.
  const Case cases[] = {
      {"not at cycle 12", "11", periods_chart(), the_year(), "4",
       "** Close the Year works at cycle 12 **"},
      {"a side not on file", "12", periods_chart(), not_on_file, "4",
       "transaction 6: posted to \"Accounts not on file\""},
      {"a balance of 10 characters", "12", wide, the_year(), "4\r1500\r",
       "** A figure does not fit its field **"},
      {"the year closed already", "12", periods_chart(), the_year(),
       "4"
       "1985\r",
       "The year 1985 is already closed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramFixture run_fixture;
    PeriodsFolder folder(run_fixture.folder.path());
    folder.write(at_cycle(c.cycle), c.chart, c.journal);
    // Made in every case though only the last one types 1985; it is there before the snapshot, so
    // it does not count as a change.
    fs::create_directory(run_fixture.folder / "YEAR-1985");
    const Snapshot before = snapshot(run_fixture.folder.path());
    run_fixture.terminal.type(c.keys);
    EXPECT_THROW(run_periods(run_fixture.context), ScriptEnded);
    std::string screen;
    for (int r = 1; r <= 24; ++r) screen += run_fixture.row(r) + "\n";
    EXPECT_NE(screen.find(c.shown), std::string::npos) << screen;
    EXPECT_EQ(snapshot(run_fixture.folder.path()), before);
  }
}

// Killed at any write, rename, removal or change of mode of the close: the
// books are as before, or the next writer finishes the close to exactly
// what an uninterrupted one gives.
TEST(PeriodsYearCrash, KilledAtAnyCallTheNextWriterFinishesOrNothingHappened) {
  // The year's log of imports goes with it.
  const auto prepare = [](const fs::path& folder) {
    PeriodsFolder(folder).write(at_cycle("12"), periods_chart(), the_year(),
                                {posted("Rent", " 1", "500", "3010", "101")});
    write_file(folder / "IMPORT.LOG", bytes_of("the year's imports\n"));
  };
  const auto close = [](Storage& storage) {
    run_program_with_keys(storage, "4\r1500\rYX", run_periods);
  };
  int calls = 0;
  Snapshot before;
  Snapshot after;
  {
    TempFolder folder;
    prepare(folder.path());
    before = snapshot(folder.path());
    PosixStorage storage(folder.path().string());
    calls = count_writes(storage, close);
    after = snapshot(folder.path());
  }
  ASSERT_GT(calls, 20);
  ASSERT_NE(before, after);
  ASSERT_EQ(after.count("IMPORT.LOG"), 0U);
  ASSERT_EQ(after["YEAR-1986/IMPORT.LOG"].bytes,
            bytes_of("the year's imports\n"));
  int finished_by_next = 0;
  for (int nth = 1; nth <= calls; ++nth) {
    for (const KillPoint point : kKillPoints) {
      SCOPED_TRACE(kill_point_trace(nth, point));
      TempFolder folder;
      prepare(folder.path());
      PosixStorage storage(folder.path().string());
      ASSERT_TRUE(run_killed_at_write(storage, nth, point, close).killed);
      const bool unfinished = fs::exists(folder.path() / "CLOSING");
      const Snapshot now = snapshot(folder.path());
      if (unfinished) {
        ++finished_by_next;
      } else {
        EXPECT_TRUE(now == before || now == after);
      }
      run_the_next_writer(storage, unfinished);
      EXPECT_EQ(snapshot(folder.path()), unfinished ? after : now);
      EXPECT_EQ(leftovers_in(folder.path()), std::vector<std::string>{});
    }
  }
  EXPECT_GT(finished_by_next, 0);
}

TEST_F(PeriodsTest, ReopeningTheYearBringsTheClosedBooksBackWhole) {
  books.write(at_cycle("12"), periods_chart(), the_year());
  Snapshot expected = snapshot(fixture.folder.path());
  type(
      "4\r1500\rY"
      "5");
  run_to_end_of_script();
  EXPECT_NE(row(10).find("Reopen the year 1986 (Y/N) - "), std::string::npos);
  // The books as they were, with the year to date of every month that the
  // closed year holds.
  expected["B/YTDAMT.dat"].bytes =
      file_bytes(fixture.folder / "YEAR-1986" / "B" / "YTDAMT.dat");
  type("5YX");
  ASSERT_TRUE(run().has_value());
  EXPECT_EQ(snapshot(fixture.folder.path()), expected);
  // The count of closes and reopens moved before and after each, and is
  // the user's alone.
  EXPECT_EQ(file_bytes(fixture.folder / "TLGEN.DAT"), bytes_of("0000000004"));
  EXPECT_EQ(
      fs::status(fixture.folder / "TLGEN.DAT").permissions() & fs::perms::all,
      fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(books.month_field(1, 3), "1049.625");
  EXPECT_EQ(books.current_cycle(), "12   ");
}

// A listing printed and an export written inside the closed year (the
// reports read it there) stay beside the books when the reopen removes its
// folder; so do those of a second reopen of the same year.
TEST_F(PeriodsTest, ListingsAndExportsOfTheClosedYearSurviveItsReopen) {
  for (int reopen = 1; reopen <= 2; ++reopen) {
    SCOPED_TRACE(reopen);
    books.write(at_cycle("12"), periods_chart(), the_year());
    fixture.terminal = ScriptedTerminal();
    type("4\r1500\rYX");
    ASSERT_TRUE(run().has_value());
    const fs::path year = fixture.folder / "YEAR-1986";
    ASSERT_TRUE(fs::exists(year));
    write_file(year / "LPT1.PRN",
               bytes_of("listing " + std::to_string(reopen)));
    fs::create_directory(year / "EXPORT");
    write_file(year / "EXPORT" / "books.journal", bytes_of("journal"));
    type("5YX");
    ASSERT_TRUE(run().has_value());
    ASSERT_FALSE(fs::exists(year));
  }
  EXPECT_EQ(file_bytes(fixture.folder / "LPT1-1986.PRN"),
            bytes_of("listing 1"));
  EXPECT_EQ(file_bytes(fixture.folder / "LPT1-1986-2.PRN"),
            bytes_of("listing 2"));
  EXPECT_EQ(file_bytes(fixture.folder / "EXPORT-1986" / "books.journal"),
            bytes_of("journal"));
  EXPECT_TRUE(fs::exists(fixture.folder / "EXPORT-1986-2" / "books.journal"));
}

// A closed year with another user's file in it is never brought back.
TEST_F(PeriodsTest, AClosedYearWithAnotherUsersFileIsNotReopened) {
  if (::geteuid() != 0) GTEST_SKIP() << "no second user here";
  books.write(at_cycle("12"), periods_chart(), the_year());
  type("4\r1500\rY");
  run_to_end_of_script();
  const fs::path theirs = fixture.folder / "YEAR-1986" / "B" / "TLtran.DAT";
  ASSERT_EQ(::chown(theirs.c_str(), 65534, 65534), 0);
  const Snapshot closed = snapshot(fixture.folder.path());
  type("5");
  run_to_end_of_script();
  EXPECT_NE(row(10).find("** The year 1986 cannot be reopened **"),
            std::string::npos);
  EXPECT_NE(row(13).find("YEAR-1986/B/TLtran.DAT is not this user's:"),
            std::string::npos)
      << row(13);
  EXPECT_NE(row(14).find("remove it, or ask who made it"), std::string::npos)
      << row(14);
  EXPECT_NE(row(15).find("It belongs to nobody. Nothing was written."),
            std::string::npos)
      << row(15);
  EXPECT_EQ(snapshot(fixture.folder.path()), closed);
}

TEST_F(PeriodsTest, AChangedChartOrBudgetRefusesTheReopen) {
  struct Case {
    const char* name;
    const char* file;
    std::size_t at;  // the byte changed
    const char* shown;
  };
  const Case cases[] = {
      {"an account renamed", "B/TALLIX.dat", 6, "Since the close the chart"},
      {"an index entry", "B/TALLIX.key", 1, "Since the close the chart"},
      {"a budget", "B/BUDGET.dat", 3, "Since the close the budgets"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramFixture run_fixture;
    PeriodsFolder folder(run_fixture.folder.path());
    folder.write(at_cycle("12"), periods_chart(), the_year());
    run_fixture.terminal.type("4\r1500\rYX");
    ASSERT_TRUE(run_periods(run_fixture.context).has_value());
    std::vector<std::uint8_t> bytes = file_bytes(run_fixture.folder / c.file);
    // The length stays the same, so the size of the file cannot give the change away.
    bytes[c.at] = 'Z';
    write_file(run_fixture.folder / c.file, bytes);
    const Snapshot closed = snapshot(run_fixture.folder.path());
    run_fixture.terminal.type("5");
    EXPECT_THROW(run_periods(run_fixture.context), ScriptEnded);
    EXPECT_NE(
        run_fixture.row(10).find("** The year 1986 cannot be reopened **"),
        std::string::npos);
    EXPECT_NE(run_fixture.row(13).find(c.shown), std::string::npos);
    EXPECT_EQ(snapshot(run_fixture.folder.path()), closed);
  }
  // A transaction entered into the new year: nothing to reopen.
  books.write(at_cycle("12"), periods_chart(), the_year());
  type("4\r1500\rYX");
  ASSERT_TRUE(run().has_value());
  MasterValues one;
  one.current_cycle = "1";
  // Sets the transaction count, bytes 20 to 24 of the master, to 1 and leaves the other bytes in
  // place. No record goes into the journal, so the count alone makes the program refuse.
  write_file(fixture.folder / "TLACTPW.DAT",
             bytes_of(books.master().substr(0, 20) + " 1   " +
                      books.master().substr(25)));
  type("5");
  run_to_end_of_script();
  EXPECT_NE(row(10).find("** Nothing to reopen **"), std::string::npos);
}

TEST_F(PeriodsTest,
       TheCloseKeepsTheReconciliationAndANewStatementRefusesTheReopen) {
  books.write(at_cycle("12"), periods_chart(), the_year());
  {
    ReconciliationFiles files(fixture.storage, "B:");
    files.write_marks(std::vector<ReconcileMark>{
        {3, TransactionSide::kMinus, "101", MarkStatus::kCleared, 0,
         transaction_fingerprint(Transaction{"Rent", " 3", "150.5",
                                             "03-01-1986", "3010", "101"})}});
    files.finish_statement(
        std::vector<ReconcileMark>{
            {2, TransactionSide::kPlus, "101", MarkStatus::kReconciled, 1, 2}},
        BankStatement{"101", 1, "03-31-1986", "1000", "2200", 3});
  }
  const std::string marks = books.text_of("B/TLmark.DAT");
  const std::string statements = books.text_of("B/TLstmt.DAT");
  Snapshot expected = snapshot(fixture.folder.path());
  type("4\r1500\rYX");
  ASSERT_TRUE(run().has_value());
  // The closed year keeps both; the new year starts its marks afresh and
  // its statements from the last one.
  PeriodsFolder archive(fixture.folder / "YEAR-1986");
  EXPECT_EQ(archive.text_of("B/TLmark.DAT"), marks);
  EXPECT_EQ(archive.text_of("B/TLstmt.DAT"), statements);
  EXPECT_EQ(books.text_of("B/TLmark.DAT"), "");
  EXPECT_EQ(books.text_of("B/TLstmt.DAT"), statements);
  // Every side of cash not reconciled comes into the new year's list, a
  // cleared one cleared.
  const std::vector<BroughtForward> items =
      read_reconciliation(fixture.storage, "B:").items;
  ASSERT_EQ(items.size(), 4U);
  EXPECT_EQ(items[0], (BroughtForward{"101", "03-01-1986", "Old sale", "99.000",
                                      1986, 1, MarkStatus::kUncleared, 0}));
  EXPECT_EQ(items[1], (BroughtForward{"101", "03-01-1986", "Rent", "-150.500",
                                      1986, 3, MarkStatus::kCleared, 0}));
  EXPECT_EQ(items[3].transaction, 5);

  // Reopened at once: everything as it was.
  expected["B/YTDAMT.dat"].bytes =
      file_bytes(fixture.folder / "YEAR-1986" / "B" / "YTDAMT.dat");
  type("5YX");
  ASSERT_TRUE(run().has_value());
  EXPECT_EQ(snapshot(fixture.folder.path()), expected);

  // Closed again, and the new year's first statement clearing the items
  // brought forward: the reopen is refused and writes nothing.
  type("4\r1500\rYX");
  ASSERT_TRUE(run().has_value());
  fixture.terminal.type("101\r01-31-1987\r2138.625\rA\rYN\r");
  ASSERT_TRUE(run_reconcile(fixture.context).has_value());
  const ReconciliationOnFile after = read_reconciliation(fixture.storage, "B:");
  ASSERT_EQ(after.statements.size(), 2U);
  EXPECT_EQ(after.statements[1],
            (BankStatement{"101", 2, "01-31-1987", "2200.000", "2138.625", 1}));
  for (const BroughtForward& item : after.items) {
    EXPECT_EQ(item.status, MarkStatus::kReconciled);
    EXPECT_EQ(item.statement, 2);
  }
  const Snapshot closed = snapshot(fixture.folder.path());
  type("5");
  run_to_end_of_script();
  EXPECT_NE(row(10).find("** The year 1986 cannot be reopened **"),
            std::string::npos);
  EXPECT_NE(row(13).find("Since the close a bank statement was finished;"),
            std::string::npos);
  EXPECT_EQ(snapshot(fixture.folder.path()), closed);
}

TEST(PeriodsYearCrash, AReopenKilledAtAnyCallIsFinishedOrNeverBegan) {
  // A listing printed inside the closed year and an export made there,
  // which the reopen keeps beside the books.
  const auto prepare = [](const fs::path& folder) {
    PeriodsFolder(folder).write(at_cycle("12"), periods_chart(), the_year());
    write_file(folder / "IMPORT.LOG", bytes_of("the year's imports\n"));
    PosixStorage storage(folder.string());
    run_program_with_keys(storage, "4\r1500\rYX", run_periods);
    // The new year's log, which the closed year's replaces.
    write_file(folder / "IMPORT.LOG", bytes_of("the new year's\n"));
    write_file(folder / "YEAR-1986" / "LPT1.PRN", bytes_of("the listing"));
    fs::create_directory(folder / "YEAR-1986" / "EXPORT");
    write_file(folder / "YEAR-1986" / "EXPORT" / "books.ledger",
               bytes_of("the ledger"));
  };
  const auto reopen = [](Storage& storage) {
    run_program_with_keys(storage, "5YX", run_periods);
  };
  Snapshot open_year;
  Snapshot closed_year;
  int calls = 0;
  {
    TempFolder folder;
    prepare(folder.path());
    closed_year = snapshot(folder.path());
    PosixStorage storage(folder.path().string());
    calls = count_writes(storage, reopen);
    open_year = snapshot(folder.path());
    ASSERT_FALSE(fs::exists(folder.path() / "YEAR-1986"));
    ASSERT_EQ(open_year["LPT1-1986.PRN"].bytes, bytes_of("the listing"));
    ASSERT_EQ(open_year["EXPORT-1986/books.ledger"].bytes,
              bytes_of("the ledger"));
    ASSERT_EQ(open_year["IMPORT.LOG"].bytes, bytes_of("the year's imports\n"));
  }
  ASSERT_GT(calls, 5);
  for (int nth = 1; nth <= calls; ++nth) {
    for (const KillPoint point : kKillPoints) {
      SCOPED_TRACE(kill_point_trace(nth, point));
      TempFolder folder;
      prepare(folder.path());
      PosixStorage storage(folder.path().string());
      ASSERT_TRUE(run_killed_at_write(storage, nth, point, reopen).killed);
      const bool unfinished = fs::exists(folder.path() / "REOPENING");
      const Snapshot now = snapshot(folder.path());
      if (!unfinished) {
        EXPECT_TRUE(now == closed_year || now == open_year);
      }
      run_the_next_writer(storage, unfinished);
      EXPECT_EQ(snapshot(folder.path()), unfinished ? open_year : now);
      EXPECT_EQ(leftovers_in(folder.path()), std::vector<std::string>{});
    }
  }
}

// A close killed just after its marker was written: every writer finishes
// it before its menu, and no reader shows figures from the mixture.
TEST(PeriodsYearCrash,
     AnUnfinishedCloseIsFinishedByWritersAndRefusedByReaders) {
  const auto prepare = [](const fs::path& folder) {
    PeriodsFolder(folder).write(at_cycle("12"), periods_chart(), the_year());
  };
  const auto close = [](Storage& storage) {
    run_program_with_keys(storage, "4\r1500\rYX", run_periods);
  };
  Snapshot after;
  {
    TempFolder folder;
    prepare(folder.path());
    PosixStorage storage(folder.path().string());
    run_program_with_keys(storage, "4\r1500\rYX", run_periods);
    after = snapshot(folder.path());
  }
  // The first call after which the marker stands.
  const auto unfinished = [&](const fs::path& folder) {
    prepare(folder);
    PosixStorage storage(folder.string());
    // Kills at call 1, then at call 2 and so on. The loop has no upper bound: it ends when the
    // marker stands, or when nth passes the last call and the run is no longer killed.
    for (int nth = 1;; ++nth) {
      prepare(folder);
      // Clears what an earlier try may have left beside the books, so that each try begins as a
      // first close does.
      fs::remove_all(folder / "YEAR-1986.new");
      fs::remove_all(folder / "YEAR-1986.next");
      fs::remove(folder / "CLOSING");
      // kAfterWrite lets the nth call take effect and stops there, so the first hit leaves the
      // marker with none of the work that follows it.
      if (!run_killed_at_write(storage, nth, KillPoint::kAfterWrite, close)
               .killed) {
        FAIL() << "the close never wrote its marker";
      }
      if (fs::exists(folder / "CLOSING")) return;
    }
  };
  struct Writer {
    const char* name;
    ProgramRun run;
  };
  for (const Writer& writer : {Writer{"accounts", run_accounts},
                               Writer{"transactions", run_transactions},
                               Writer{"periods", run_periods}}) {
    SCOPED_TRACE(writer.name);
    TempFolder folder;
    unfinished(folder.path());
    PosixStorage storage(folder.path().string());
    ScriptedTerminal terminal;
    terminal.type(" X");
    run_program(storage, terminal, writer.run);
    EXPECT_EQ(snapshot(folder.path()), after);
  }

  TempFolder folder;
  unfinished(folder.path());
  // One folder serves the readers below; comparing it with left at the end shows that none of them
  // wrote to it or finished the close.
  const Snapshot left = snapshot(folder.path());
  {
    PosixStorage storage(folder.path().string());
    ScriptedTerminal terminal;
    terminal.type("1");
    EXPECT_THROW(run_program(storage, terminal, run_reports), ScriptEnded);
    EXPECT_NE(terminal.presented().back().row_text(10).find(
                  "** Year-end close unfinished: run Periods **"),
              std::string::npos);
  }
  StringSink out;
  StringSink err;
  BooksCommandWorld world{
      [&](const std::string& name) -> std::unique_ptr<Storage> {
        return std::make_unique<PosixStorage>((folder.path() / name).string());
      },
      out, err, CalendarDate{1987, 1, 2}};
  const std::vector<std::vector<std::string>> commands = {
      {"balance"}, {"check"}, {"export", "hledger"}};
  for (const std::vector<std::string>& command : commands) {
    SCOPED_TRACE(command.front());
    // Emptied for each command, so the message is matched for that command alone.
    err = StringSink();
    EXPECT_EQ(run_books_command(command, world), BooksExit::kUnfinished);
    EXPECT_EQ(err.text(), "** Year-end close unfinished: run Periods **\n");
  }
  EXPECT_EQ(snapshot(folder.path()), left);
}

}  // namespace
}  // namespace tallix::testing
