// Closed cycles in the transaction program: no entry goes into a cycle the
// month-end close has closed, and no transaction of one is changed; books
// without the record of closed cycles lock nothing; reopen, then the same
// entry is taken.

#include <gtest/gtest.h>

#include "periods/periods_program.hpp"
#include "programs/periods_books.hpp"
#include "programs/transactions_books.hpp"

namespace tallix::testing {
namespace {

// In two rows, broken after "Periods,".
constexpr std::string_view kRefusal =
    "** Cycle 2 is closed: reopen it in Periods,";
constexpr std::string_view kRefusalGoesOn =
    "or correct it with an entry in cycle 3 **";

const std::vector<TransactionValues> kJournal = {
    {"February rent", " 2", "100", "02-01-1986", "3010", "101"},
};

class ClosedCycles : public TransactionsTest {
 protected:
  void SetUp() override {
    master.transaction_count = "1";
    master.account_count = "6";
    master.current_cycle = "3";
    books.write(master, standard_chart(), kJournal);
  }
  void close_through(std::string_view record) {
    write_file(fixture.folder / "B" / "CYCLES.dat", bytes_of(record));
  }
  std::vector<std::uint8_t> journal() const {
    return file_bytes(fixture.folder / "B" / "TLtran.DAT");
  }
  // The refusal in its two rows, on any screen shown.
  bool refusal_shown(int row) const {
    for (const Screen& shown : fixture.terminal.presented()) {
      if (shown.row_text(row).starts_with(kRefusal) &&
          shown.row_text(row + 1).starts_with(kRefusalGoesOn)) {
        return true;
      }
    }
    return false;
  }
  int cycle_questions() const {
    int asked = 0;
    for (const Screen& shown : fixture.terminal.presented()) {
      if (shown.row_text(10).find("Enter Cycle # - ") != std::string::npos) {
        ++asked;
      }
    }
    return asked;
  }

  MasterValues master;
};

TEST_F(ClosedCycles, AnEntryIntoAClosedCycleIsAskedAgain) {
  close_through(" 2   ");
  // Cycle 2 refused with a beep, then cycle 3 taken; its form is left at
  // once (Enter on the description).
  type("12\r3\r\rX");
  ASSERT_TRUE(run().has_value());
  EXPECT_TRUE(refusal_shown(13));
  EXPECT_GE(beeps(), 1);
  EXPECT_GE(cycle_questions(), 2);
  EXPECT_EQ(fixture.terminal.keys_left(), 0U);
}

TEST_F(ClosedCycles, BooksWithoutTheRecordOrWithTheCycleOpenTakeIt) {
  for (const char* record : {"", " 1   ", " 0   "}) {
    SCOPED_TRACE(record);
    ProgramFixture run_fixture;
    Books(run_fixture.folder.path()).write(master, standard_chart(), kJournal);
    if (*record != '\0') {
      write_file(run_fixture.folder / "B" / "CYCLES.dat", bytes_of(record));
    }
    // Cycle 2, then the form: the heading shows it.
    run_fixture.terminal.type("12\r");
    EXPECT_THROW(run_transactions(run_fixture.context), ScriptEnded);
    EXPECT_NE(run_fixture.row(2).find("Month: ]FEB["), std::string::npos)
        << run_fixture.row(2);
    EXPECT_EQ(run_fixture.terminal.beeps(), 0);
  }
}

TEST_F(ClosedCycles, ATransactionOfAClosedCycleIsNotChanged) {
  close_through(" 2   ");
  const std::vector<std::uint8_t> before = journal();
  // Option 3, transaction 1, Y: refused before its fields are asked; a key,
  // then 0 ends the option.
  type("31\rYx0\rX");
  ASSERT_TRUE(run().has_value());
  EXPECT_TRUE(refusal_shown(22));
  EXPECT_GE(beeps(), 1);
  EXPECT_EQ(journal(), before);
  EXPECT_EQ(fixture.terminal.keys_left(), 0U);
}

// Reopen of cycle 2 in the periods program lowers the record: the entry
// that was refused is then taken.
TEST_F(ClosedCycles, ReopenedTheSameEntryIsTaken) {
  close_through(" 2   ");
  {
    ProgramFixture periods_run;
    periods_run.terminal.type("5YX");
    PosixStorage& storage = fixture.storage;
    ProgramContext context{periods_run.console, storage, periods_run.printer};
    ASSERT_TRUE(run_periods(context).has_value());
  }
  EXPECT_EQ(file_bytes(fixture.folder / "B" / "CYCLES.dat")[1], '1');
  type("12\r");
  run_to_end_of_script();
  EXPECT_NE(row(2).find("Month: ]FEB["), std::string::npos) << row(2);
  EXPECT_EQ(beeps(), 0);
}

// The auto-journal posting into a closed cycle (a month-end close that a
// crash stopped before it moved the cycle on) posts nothing.
TEST(ClosedCyclePosting, PostsNothingIntoAClosedCycle) {
  ProgramFixture fixture;
  PeriodsFolder folder(fixture.folder.path());
  MasterValues master;
  master.current_cycle = "3";
  folder.write(master, periods_chart(), {},
               {{"Rent", " 1", "150", "01-01-1986", "3010", "101"}});
  write_file(fixture.folder / "B" / "CYCLES.dat", bytes_of(" 3   "));
  const std::vector<std::uint8_t> journal =
      file_bytes(fixture.folder / "B" / "TLtran.DAT");
  fixture.terminal.type("2xX");
  ASSERT_TRUE(run_periods(fixture.context).has_value());
  bool shown = false;
  for (const Screen& screen : fixture.terminal.presented()) {
    shown = shown || (screen.row_text(13).starts_with(
                          "** Cycle 3 is closed: reopen it in Periods,") &&
                      screen.row_text(14).starts_with(
                          "or correct it with an entry in cycle 3 **"));
  }
  EXPECT_TRUE(shown);
  EXPECT_GE(fixture.terminal.beeps(), 1);
  EXPECT_EQ(file_bytes(fixture.folder / "B" / "TLtran.DAT"), journal);
  EXPECT_EQ(folder.transaction_count(), " 0   ");
}

}  // namespace
}  // namespace tallix::testing
