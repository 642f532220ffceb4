// The periods program on the scripted console: its menu, the month-end
// close and its figures, the auto-journal posting and reopen.

#include <gtest/gtest.h>

#include "figures/checks/book_check.hpp"
#include "figures/model/figures.hpp"
#include "figures/model/loaded_books.hpp"
#include "periods/post_auto_journal.hpp"
#include "programs/periods_books.hpp"
#include "support/menu_screens.hpp"
#include "tallix-books/books_command.hpp"

namespace tallix::testing {
namespace {

// Drives the periods program with typed keys against books written into a temporary folder, then
// reads the screen rows, the result of the run or the files left behind. The books go in before
// the run starts. A script either leads out of the program, so that the run returns, or stops at a
// prompt, where ScriptEnded leaves the last screen standing to be read. Tests that need further
// books or a new terminal build another ProgramFixture with a PeriodsFolder on its path. A few
// call the books check and the auto-journal rules directly, without the screen.
TransactionValues entry(std::string description, std::string cycle,
                        std::string amount, std::string plus,
                        std::string minus) {
  return TransactionValues{std::move(description), std::move(cycle),
                           std::move(amount),      "03-01-1986",
                           std::move(plus),        std::move(minus)};
}

// Cycle 3 holds three transactions, cycle 2 and cycle 4 one each.
std::vector<TransactionValues> year_so_far() {
  return {entry("Old sale", " 2", "99", "101", "2010"),
          entry("Sale", " 3", "1200", "101", "2010"),
          entry("Rent", " 3", "150.5", "3010", "101"),
          entry("Loan", " 3", "0.125", "101", "1010"),
          entry("Later rent", " 4", "10", "3010", "101")};
}

// The cycle is text rather than a number, so that tests can also store what is no cycle, such as a
// blank or a 0.
MasterValues at_cycle(std::string cycle) {
  MasterValues master;
  master.current_cycle = std::move(cycle);
  return master;
}

TEST_F(PeriodsTest, TheMenuAndItsKeys) {
  books.write(at_cycle("3"), periods_chart());
  // Enter Budgets asks for an account (Enter goes back); 8 and 9, no
  // options, beep.
  type("3\r89X");
  const RunResult result = run();
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->program, "tallix.exe");
  EXPECT_EQ(beeps(), 2);

  // No key is typed here: the script ends at the first prompt, and the menu stays on the screen
  // for the comparison.
  ProgramFixture again;
  PeriodsFolder(again.folder.path()).write(at_cycle("3"), periods_chart());
  EXPECT_THROW(run_periods(again.context), ScriptEnded);
  const std::vector<std::string> expected =
      menu_rows(kPeriodsMenu, "ACME WIDGETS");
  // Screen rows count from 1 and the expected rows from 0, so screen row 3 is held against
  // expected[2].
  for (int row = 3; row <= 17; ++row) {
    EXPECT_EQ(again.row(row), expected[static_cast<std::size_t>(row - 1)])
        << "row " << row;
  }
}
TEST_F(PeriodsTest, ThePasswordIsAskedForAndAWrongOneLeaves) {
  MasterValues master = at_cycle("3");
  master.password = "ABCDE";
  // The wrong password differs in its last character only, so a comparison that stopped short of
  // five characters would let it through. The X typed after it stays unread when the program
  // leaves at once, which is what tells the two runs apart, as both return the same program name.
  for (const char* typed : {"ABCDX", "ABCDE"}) {
    SCOPED_TRACE(typed);
    ProgramFixture run_fixture;
    PeriodsFolder(run_fixture.folder.path()).write(master, periods_chart());
    run_fixture.terminal.type(std::string(typed) + "X");
    const RunResult result = run_periods(run_fixture.context);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->program, "tallix.exe");
    // Only the right password reaches the menu, whose X leaves it.
    EXPECT_EQ(run_fixture.terminal.keys_left(),
              std::string(typed) == "ABCDE" ? 0U : 1U);
  }
}

TEST_F(PeriodsTest, NoBooksSaysSoAndGoesBackToTheMainMenu) {
  type(" ");
  const RunResult result = run();
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->program, "tallix.exe");
  // A run that finds no books must not leave this file behind, or the folder would no longer look
  // as empty as it was.
  EXPECT_FALSE(std::filesystem::exists(fixture.folder / "TLACTPW.DAT"));
}

TEST_F(PeriodsTest, ClosingTheMonthWritesEachAccountsActivityOnItsNormalSide) {
  books.write(at_cycle("3"), periods_chart(), year_so_far());
  // The record names cycle 2 as the last one closed, so the check compares cycles 1 and 2. The
  // sale of 99 in cycle 2 touches accounts 101 and 2010, whose fields still hold 0, and that makes
  // the two problems expected below.
  write_file(fixture.folder / "B" / "CYCLES.dat", bytes_of(" 2   "));
  // The script stops at the question, before anything is confirmed, so that the figures offered
  // can be read from the screen.
  type("1");
  run_to_end_of_script();
  EXPECT_NE(row(10).find("Close cycle 3 and open cycle 4 (Y/N) - "),
            std::string::npos);
  EXPECT_NE(row(13).find("Close cycle 3 (MAR)"), std::string::npos);
  EXPECT_NE(row(14).find("Transactions of the cycle:  3"), std::string::npos);
  // 1200 + 150.5 + 0.125 of cycle 3. The 99 of cycle 2 and the 10 of cycle 4 stay out of the
  // totals; the latter is counted in the line on later cycles.
  EXPECT_NE(row(15).find("Debit total:                1350.625"),
            std::string::npos);
  EXPECT_NE(row(16).find("Credit total:               1350.625"),
            std::string::npos);
  EXPECT_NE(row(17).find("In later cycles already:    1"), std::string::npos);
  // Cycle 2 is closed, yet its fields disagree with its sale.
  EXPECT_NE(row(18).find("Problems the check finds:   2"), std::string::npos);
  EXPECT_NE(row(19).find("Check the Books in Reports lists them"),
            std::string::npos);

  // The close itself runs on separate books, since the run above ended at its question.
  ProgramFixture closing;
  PeriodsFolder folder(closing.folder.path());
  folder.write(at_cycle("3"), periods_chart(), year_so_far());
  // Cycles 1 and 2 closed by Close the Month: only cycle 3 is written.
  write_file(closing.folder / "B" / "CYCLES.dat", bytes_of(" 2   "));
  closing.terminal.type("1YX");
  ASSERT_TRUE(run_periods(closing.context).has_value());

  struct Row {
    int record;
    const char* field;
  };
  // Cash: 1200 - 150.5 + 0.125; the loan and the sales on the credit side;
  // the rent on the debit side; the rest had nothing.
  const Row expected[] = {{1, "1049.625"}, {2, "0.125"}, {3, "1200"},
                          {4, "150.5"},    {5, "0"},     {6, "0"},
                          {7, "0"}};
  for (const Row& r : expected) {
    SCOPED_TRACE(r.record);
    EXPECT_EQ(folder.month_field(r.record, 3), r.field);
    // Field 2 staying at 0 shows that a cycle recorded as closed is not written again, although
    // its sale of 99 would give another figure. Field 4 shows that the rent already entered in
    // cycle 4 is not drawn into the close of cycle 3.
    for (const int other : {1, 2, 4, 12}) {
      EXPECT_EQ(folder.month_field(r.record, other), "0");
    }
  }
  // The cycle as set-up stores one typed.
  EXPECT_EQ(folder.current_cycle(), "4    ");
  EXPECT_EQ(folder.text_of("B/CYCLES.dat").substr(0, 5), " 3   ");
}

// Books whose earlier cycles Close the Month never closed (no record of
// closed cycles, or one that stops short): their fields are written with
// the current cycle's, and the screen says so.
TEST_F(PeriodsTest, CyclesNeverClosedAreWrittenWithTheMonth) {
  struct Case {
    const char* record;  // none: books without the record
    const char* line;
    const char* field_1;  // cash, cycle 1 (nothing in it)
  };
  // Without a record the close writes cycles 1, 2 and 3, so the planted 7 in field 1 gives way to
  // 0, as cycle 1 has no transactions. With a record of 1 the writing starts at cycle 2 and the 7
  // survives.
  const Case cases[] = {
      {nullptr, "Cycles 1 to 2 were never closed: their year-to-date", "0"},
      {" 1   ", "Cycle 2 was never closed: its year-to-date", "7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ProgramFixture closing;
    PeriodsFolder folder(closing.folder.path());
    folder.write(at_cycle("3"), periods_chart(), year_so_far());
    if (c.record != nullptr) {
      write_file(closing.folder / "B" / "CYCLES.dat", bytes_of(c.record));
    }
    // A figure in field 1 of cash that only a write of cycle 1 replaces.
    {
      std::vector<std::uint8_t> months =
          file_bytes(closing.folder / "B" / "YTDAMT.dat");
      // The file starts with field 1 of account record 1, so changing one byte turns its 0 into 7
      // and leaves the length and the other fields as they were.
      months[0] = '7';
      write_file(closing.folder / "B" / "YTDAMT.dat", months);
    }
    closing.terminal.type("1YX");
    ASSERT_TRUE(run_periods(closing.context).has_value());
    bool shown = false;
    // By the time the run returns, the close screen has been replaced, so the search goes through
    // the screens presented along the way. Both lines have to start at offset 19, one directly
    // under the other; stopping at row 23 keeps r + 1 on the 24-row screen.
    for (const Screen& screen : closing.terminal.presented()) {
      for (int r = 12; r < 24; ++r) {
        shown =
            shown ||
            (screen.row_text(r).find(c.line) == 19 &&
             screen.row_text(r + 1).find("figures are written as well") == 19);
      }
    }
    EXPECT_TRUE(shown);
    EXPECT_EQ(folder.month_field(1, 1), c.field_1);
    // Cycle 2 is unclosed in both cases, so its sale of 99 reaches the field in both, next to the
    // month being closed.
    EXPECT_EQ(folder.month_field(1, 2), "99");
    EXPECT_EQ(folder.month_field(1, 3), "1049.625");
    EXPECT_EQ(folder.text_of("B/CYCLES.dat").substr(0, 5), " 3   ");
  }
}

TEST_F(PeriodsTest, ClosingACycleAgainWritesTheSameBytes) {
  books.write(at_cycle("3"), periods_chart(), year_so_far());
  // Close cycle 3, reopen it, close it again, leave. These books have no auto-journal entries, so
  // no offer to post them comes between the Y of a close and the next menu key.
  type("1Y5Y1YX");
  ASSERT_TRUE(run().has_value());
  const std::string first = books.text_of("B/YTDAMT.dat");
  EXPECT_EQ(books.current_cycle(), "4    ");
  // One more reopen and close on unchanged transactions has to give the same file, byte for byte;
  // figures added to the old ones instead of replacing them would show up here.
  type("5Y1YX");
  ASSERT_TRUE(run().has_value());
  EXPECT_EQ(books.text_of("B/YTDAMT.dat"), first);
  EXPECT_EQ(books.current_cycle(), "4    ");
}

TEST_F(PeriodsTest, AnUnreadableCycleIsAskedForAndWrittenAsSetUpWritesIt) {
  books.write(at_cycle(""), periods_chart(), year_so_far());
  type(
      "1"
      "13\r"
      "3\r"
      "YX");
  ASSERT_TRUE(run().has_value());
  // The one beep is for the 13, which is no cycle from 1 to 12. The question stays open, and the 3
  // that follows is taken as the current cycle, so the close ends in cycle 4.
  EXPECT_EQ(beeps(), 1);
  EXPECT_EQ(books.month_field(3, 3), "1200");
  EXPECT_EQ(books.current_cycle(), "4    ");
}

TEST_F(PeriodsTest, RefusedClosesWriteNothing) {
  struct Case {
    const char* name;
    std::string cycle;
    std::vector<TransactionValues> journal;
    std::vector<const char*> shown;
  };
  // Each refund of -999999.99 has ten characters, but the two add up to -1999999.98, which has
  // eleven. It is the month's figure that does not fit, not either transaction, and the screen has
  // to name account 101.
  const Case cases[] = {
      {"cycle 12",
       "12",
       year_so_far(),
       {"Cycle 12 ends the year: use Close the Year"}},
      {"a figure of 11 characters",
       "3",
       {entry("Refund", " 3", "-999999.99", "101", "2010"),
        entry("Refund", " 3", "-999999.99", "101", "2010")},
       {"** A figure does not fit its field **", "101"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramFixture run_fixture;
    PeriodsFolder folder(run_fixture.folder.path());
    folder.write(at_cycle(c.cycle), periods_chart(), c.journal);
    // Both files are kept from before the run: a refusal has to come ahead of the first write, or
    // the year-to-date fields and the current cycle could part ways.
    const std::string before = folder.text_of("B/YTDAMT.dat");
    const std::string master = folder.master();
    run_fixture.terminal.type("1");
    EXPECT_THROW(run_periods(run_fixture.context), ScriptEnded);
    std::string screen;
    // The texts looked for have no fixed row here, so the 24 rows are joined into one string,
    // which also serves as the failure message.
    for (int r = 1; r <= 24; ++r) screen += run_fixture.row(r) + "\n";
    for (const char* text : c.shown) {
      EXPECT_NE(screen.find(text), std::string::npos) << screen;
    }
    EXPECT_EQ(folder.text_of("B/YTDAMT.dat"), before);
    EXPECT_EQ(folder.master(), master);
  }
}

// A transaction entered into a closed cycle: the check names the month that
// no longer agrees, and closing that month again mends it.
TEST_F(PeriodsTest, ALateEntryIntoAClosedCycleIsOnTheCheck) {
  books.write(at_cycle("2"), periods_chart(), year_so_far());
  // Closes cycle 2 and then cycle 3, so that the year-to-date fields of cycle 3 are on file and
  // recorded as closed before the late sale arrives.
  type("1Y1YX");
  ASSERT_TRUE(run().has_value());
  std::vector<TransactionValues> later = year_so_far();
  later.push_back(entry("Late sale", " 3", "10", "101", "2010"));
  // The same books with one more transaction, as the transaction program
  // would leave them.
  const std::string months = books.text_of("B/YTDAMT.dat");
  // Writing the books again brings in the longer journal; the saved year-to-date bytes then go
  // back over the file, so the fields still hold the figures from before the late sale.
  books.write(at_cycle("4"), periods_chart(), later);
  write_file(fixture.folder / "B" / "YTDAMT.dat", bytes_of(months));

  // The books are loaded afresh at each call, so the second call, after the month is closed again,
  // sees what is then on disk and not the figures of the first.
  const auto check = [&] {
    LoadResult loaded = load_books(fixture.storage);
    const Figures figures(std::move(*loaded.books));
    return check_books(
        figures, load_year_to_date(fixture.storage, figures.books()),
        read_closed_cycles(fixture.storage, figures.books().master.data_drive));
  };
  // The late sale of 10 moves both of its accounts: 1049.625 + 10 = 1059.625 for cash and 1200 +
  // 10 = 1210 for the sales. A single entry therefore gives two lines, one for each account
  // record.
  EXPECT_EQ(check(),
            (std::vector<std::string>{
                "Account record 1 (number 101): year-to-date field 3 "
                "\"1049.625\" but the transactions of cycle 3 give 1059.625",
                "Account record 3 (number 2010): year-to-date field 3 "
                "\"1200\" but the transactions of cycle 3 give 1210"}));
  // tallix-books check says the same.
  StringSink out;
  StringSink err;
  // The storage is opened under the fixture's folder, so the command reads the very files the
  // program wrote, and its output is caught in the two sinks.
  BooksCommandWorld world{
      [&](const std::string& name) -> std::unique_ptr<Storage> {
        return std::make_unique<PosixStorage>(
            (fixture.folder.path() / name).string());
      },
      out, err, CalendarDate{1986, 4, 2}};
  EXPECT_EQ(run_books_command({"check"}, world), BooksExit::kProblems);
  EXPECT_NE(out.text().find("Account record 3 (number 2010): year-to-date "
                            "field 3 \"1200\" but the transactions of cycle "
                            "3 give 1210"),
            std::string::npos)
      << out.text();

  // The reopen takes the books from cycle 4 back to 3, and the close writes field 3 anew with the
  // late sale in it, which leaves the check nothing to report.
  type("5Y1YX");
  ASSERT_TRUE(run().has_value());
  EXPECT_EQ(check(), std::vector<std::string>{});
}

// The check compares the year-to-date fields of the cycles the record of
// closed cycles names, and says in a line of its own, no problem, which
// cycles before the current one Close the Month never closed.
TEST_F(PeriodsTest, TheCheckComparesOnlyTheCyclesRecordedClosed) {
  struct Case {
    const char* record;  // none: books without the record
    BooksExit exit;
    const char* note;
  };
  // The fields of these books are 0 throughout. With no record nothing is compared, and with a
  // record of 1 the empty cycle 1 agrees with its 0, so both runs are done without problems. Only
  // a record of 2 brings in the sale of 99.
  const Case cases[] = {
      {nullptr, BooksExit::kDone,
       "Cycles 1 to 3 were never closed by Close the Month: no year-to-date "
       "figures for them\n"},
      {" 1   ", BooksExit::kDone,
       "Cycles 2 to 3 were never closed by Close the Month: no year-to-date "
       "figures for them\n"},
      // Cycle 2's sale of 99 is not in its fields, which hold 0.
      {" 2   ", BooksExit::kProblems,
       "Cycle 3 was never closed by Close the Month: no year-to-date figures "
       "for it\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    ProgramFixture run_fixture;
    PeriodsFolder folder(run_fixture.folder.path());
    folder.write(at_cycle("4"), periods_chart(), year_so_far());
    if (c.record != nullptr) {
      write_file(run_fixture.folder / "B" / "CYCLES.dat", bytes_of(c.record));
    }
    StringSink out;
    StringSink err;
    BooksCommandWorld world{
        [&](const std::string& name) -> std::unique_ptr<Storage> {
          return std::make_unique<PosixStorage>(
              (run_fixture.folder.path() / name).string());
        },
        out, err, CalendarDate{1986, 4, 2}};
    EXPECT_EQ(run_books_command({"check"}, world), c.exit) << out.text();
    // The note has to be the last thing printed, after any problem lines, and it does not alter
    // the exit code.
    EXPECT_TRUE(out.text().ends_with(c.note)) << out.text();
    // Cycle 3 has transactions and its fields hold 0, so comparing it would print a line naming
    // field 3. It is not recorded as closed in any of the cases, so no such line may appear.
    EXPECT_EQ(out.text().find("field 3"), std::string::npos) << out.text();
  }
}

TEST_F(PeriodsTest, ReopenTakesTheCycleBackOneOrSaysThereIsNothing) {
  books.write(at_cycle("4"), periods_chart(), year_so_far());
  type("5");
  run_to_end_of_script();
  EXPECT_NE(row(10).find("Reopen cycle 3 (Y/N) - "), std::string::npos);
  type("NX");
  ASSERT_TRUE(run().has_value());
  EXPECT_EQ(books.current_cycle(), "4    ");
  type("5YX");
  ASSERT_TRUE(run().has_value());
  EXPECT_EQ(books.current_cycle(), "3    ");

  // Cycle 1 has no cycle before it in the year, and a blank or a 0 is no cycle to count back from.
  // The three get the same message, and the master file has to stay as it was.
  for (const char* cycle : {"1", "", "0"}) {
    SCOPED_TRACE(cycle);
    ProgramFixture run_fixture;
    PeriodsFolder folder(run_fixture.folder.path());
    folder.write(at_cycle(cycle), periods_chart(), year_so_far());
    const std::string master = folder.master();
    run_fixture.terminal.type("5");
    EXPECT_THROW(run_periods(run_fixture.context), ScriptEnded);
    EXPECT_NE(run_fixture.row(10).find("** Nothing to reopen **"),
              std::string::npos);
    EXPECT_EQ(folder.master(), master);
  }
}

}  // namespace
}  // namespace tallix::testing

namespace tallix::testing {
namespace {

// The cycle and the date given here are those of the template only. A posting takes the day, 05,
// from this date and sets the cycle, month and year itself, so tests can tell a posted entry from
// a plain copy.
TransactionValues template_of(std::string description, std::string amount,
                              std::string plus, std::string minus) {
  return TransactionValues{std::move(description), " 1",
                           std::move(amount),      "01-05-1986",
                           std::move(plus),        std::move(minus)};
}

// Two identical rents, three the transaction program refuses, and a fee.
std::vector<TransactionValues> recurring() {
  // The three refused ones each fail on an account: 999 is not on file, 150 is deleted and 100 is
  // a title account. They stand between good entries, so a posting that stopped at the first
  // refusal would miss the fee.
  return {template_of("Rent", "500", "3010", "101"),
          template_of("Rent", "500", "3010", "101"),
          template_of("Bad", "5", "999", "101"),
          template_of("Old", "5", "3010", "150"),
          template_of("Title", "5", "100", "101"),
          template_of("Fee", "7", "3010", "101")};
}

TEST_F(PeriodsTest, PostingTheAutoJournalSkipsRefusedAndAlreadyPostedEntries) {
  // One rent is in cycle 3 already (dated otherwise: the date is no part of
  // what makes templates alike).
  const std::vector<TransactionValues> journal = {
      TransactionValues{"Rent", " 3", "500", "03-02-1986", "3010", "101"}};
  // Entries alike are matched by number: the one rent in the journal accounts for one of the two
  // templates, so one rent and the fee are left to post, the 2 entries of the question.
  books.write(at_cycle("3"), periods_chart(), journal, recurring());
  // The listing: a page of six entries, then the end of the listing.
  type("2\r");
  run_to_end_of_script();
  EXPECT_NE(row(1).find("Auto-Journal Listing - ACME WIDGETS"),
            std::string::npos);
  EXPECT_EQ(row(22), "Hit Return to Continue");

  ProgramFixture posting;
  PeriodsFolder folder(posting.folder.path());
  folder.write(at_cycle("3"), periods_chart(), journal, recurring());
  posting.terminal.type("2\r\r");
  EXPECT_THROW(run_periods(posting.context), ScriptEnded);
  EXPECT_NE(posting.row(10).find("Post 2 entries into cycle 3 (Y/N) - "),
            std::string::npos);

  // Each entry to post shows the date it goes in under: its template's day
  // in the cycle's month of the books' year.
  ProgramFixture listing;
  // One key fewer than above stops the script on the first page of the listing, where the first
  // rent shows as posted and the second with its new date.
  PeriodsFolder listed(listing.folder.path());
  listed.write(at_cycle("3"), periods_chart(), journal, recurring());
  listing.terminal.type("2");
  EXPECT_THROW(run_periods(listing.context), ScriptEnded);
  EXPECT_EQ(listing.row(7), "         Already posted in cycle 3");
  EXPECT_EQ(listing.row(10), "         Dated 03-05-1986");

  type("2\r\rYX");
  ASSERT_TRUE(run().has_value());
  // One transaction was there and two were added; the refused entries take up no record, so the
  // rent and the fee land in records 2 and 3, in template order.
  EXPECT_EQ(books.transaction_count(), " 3   ");
  EXPECT_EQ(
      books.journal_record(2),
      transaction_record({"Rent", " 3", "500", "03-05-1986", "3010", "101"}));
  EXPECT_EQ(
      books.journal_record(3),
      transaction_record({"Fee", " 3", "7", "03-05-1986", "3010", "101"}));
  // No copy is made: the auto-journal keeps its six entries.
  EXPECT_EQ(books.master().substr(5, 5), " 6   ");

  // Posting again adds nothing, and asks nothing: only refused entries are
  // left.
  const std::string journal_bytes = books.text_of("B/TLtran.DAT");
  // The entries that could go in are now in cycle 3, so the run ends in a message instead of the
  // question, and the journal file must stay the same.
  type("2\r\r");
  run_to_end_of_script();
  EXPECT_NE(
      row(10).find("** No auto-journal entry can be posted in cycle 3 **"),
      std::string::npos);
  type(" X");
  ASSERT_TRUE(run().has_value());
  EXPECT_EQ(books.transaction_count(), " 3   ");
  EXPECT_EQ(books.text_of("B/TLtran.DAT"), journal_bytes);
}

// Right after a year-end close the journal is empty: the books' year is the
// closed year plus one, not today's.
TEST_F(PeriodsTest, PostingAfterAYearEndCloseDatesIntoTheNewYear) {
  books.write(at_cycle("1"), periods_chart(), {},
              {template_of("Rent", "500", "3010", "101")});
  // The later of the two closed years counts: 2026 + 1 = 2027. Going by 1985 would give 1986,
  // which is also the template's own year, so either mistake shows up in the date below.
  std::filesystem::create_directory(fixture.folder.path() / "YEAR-1985");
  std::filesystem::create_directory(fixture.folder.path() / "YEAR-2026");
  type("2\rYX");
  ASSERT_TRUE(run().has_value());
  EXPECT_EQ(
      books.journal_record(1),
      transaction_record({"Rent", " 1", "500", "01-05-2027", "3010", "101"}));
}

TEST_F(PeriodsTest, PostingWhenEveryEntryIsPostedSaysSoAndAsksNothing) {
  const std::vector<TransactionValues> templates = {
      template_of("Rent", "500", "3010", "101"),
      template_of("Fee", "7", "3010", "101")};
  // Both templates have their match in cycle 4 and none is refused, which brings up a different
  // message from the one shown when refused entries remain.
  const std::vector<TransactionValues> journal = {
      TransactionValues{"Rent", " 4", "500", "04-05-1986", "3010", "101"},
      TransactionValues{"Fee", " 4", "7", "04-05-1986", "3010", "101"}};
  books.write(at_cycle("4"), periods_chart(), journal, templates);
  const std::string journal_bytes = books.text_of("B/TLtran.DAT");
  type("2\r");
  run_to_end_of_script();
  EXPECT_NE(
      row(10).find("** All auto-journal entries are posted in cycle 4 **"),
      std::string::npos);
  EXPECT_EQ(row(10).find("(Y/N)"), std::string::npos);
  type("YX");
  ASSERT_TRUE(run().has_value());
  EXPECT_EQ(books.text_of("B/TLtran.DAT"), journal_bytes);
}

TEST(AutoJournalEntries, RefusalsAndGroupsOfIdenticalTemplates) {
  ProgramFixture fixture;
  PeriodsFolder folder(fixture.folder.path());
  const std::vector<TransactionValues> journal = {
      TransactionValues{"Rent", " 3", "500", "03-02-1986", "3010", "101"},
      TransactionValues{"Fee", " 2", "7", "02-02-1986", "3010", "101"}};
  folder.write(at_cycle("3"), periods_chart(), journal, recurring());
  LoadResult loaded = load_books(fixture.storage);
  const Figures figures(std::move(*loaded.books));
  std::vector<AutoJournalTemplate> templates;
  for (const TransactionValues& t : recurring()) {
    // Cutting the fixed-width record gives the fields with the padding they have on file: 20
    // characters of description, 3 of cycle, 10 of amount, 10 of date and 4 for each account, 51
    // together.
    const std::string record = transaction_record(t);
    // Record numbers start at 1, so the size of the list before the entry is added, plus one, is
    // the number of the new template.
    templates.push_back(AutoJournalTemplate{
        static_cast<int>(templates.size()) + 1,
        Transaction{record.substr(0, 20), record.substr(20, 3),
                    record.substr(23, 10), record.substr(33, 10),
                    record.substr(43, 4), record.substr(47, 4)}});
  }
  // Here posted is true for an entry that is to go in, and false both for a refused one and for
  // one the cycle already holds. With one rent in cycle 3, the first rent template is therefore
  // false and the second true.
  struct Expected {
    const char* refused;
    bool posted;
  };
  const auto check = [&](int cycle, const std::vector<Expected>& expected) {
    const std::vector<AutoJournalEntry> entries =
        auto_journal_entries(figures, templates, cycle);
    // The sizes are compared first because the loop indexes both lists by the same number. A
    // failure here leaves only this lambda, so the check of the other cycle still runs.
    ASSERT_EQ(entries.size(), expected.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(entries[i].refused, expected[i].refused);
      EXPECT_EQ(entries[i].posted, expected[i].posted);
    }
  };
  // In cycle 3 one rent is there; the fee of cycle 2 does not count.
  check(3, {{"", false},
            {"", true},
            {"plus account \"999\" is not on file", false},
            {"minus account \"150\" is deleted", false},
            {"plus account \"100\" is a title account", false},
            {"", true}});
  // In cycle 2 both rents go in, the fee is there already.
  check(2, {{"", true},
            {"", true},
            {"plus account \"999\" is not on file", false},
            {"minus account \"150\" is deleted", false},
            {"plus account \"100\" is a title account", false},
            {"", false}});
}

TEST_F(PeriodsTest, NoRoomUnder9999RefusesTheWholePosting) {
  // The 9998 fees carry cycle 1, so they use up room without matching a template in cycle 3. Two
  // more would make 10000; one would still fit under the limit, but the posting is refused as a
  // whole rather than cut short.
  std::vector<TransactionValues> journal(
      9998, template_of("Fee", "7", "3010", "101"));
  books.write(at_cycle("3"), periods_chart(), journal,
              {template_of("Rent", "500", "3010", "101"),
               template_of("Gas", "50", "3010", "101")});
  const std::string before = books.text_of("B/TLtran.DAT");
  type("2\r");
  run_to_end_of_script();
  EXPECT_NE(row(10).find("** No room for 2 more transactions **"),
            std::string::npos);
  EXPECT_EQ(books.transaction_count(), " 9998");
  EXPECT_EQ(books.text_of("B/TLtran.DAT"), before);
}

TEST_F(PeriodsTest, NoAutoJournalAndTheOfferAfterAClose) {
  books.write(at_cycle("3"), periods_chart(), year_so_far());
  type("2");
  run_to_end_of_script();
  EXPECT_NE(row(10).find("** No auto-journal entries **"), std::string::npos);

  ProgramFixture offer;
  PeriodsFolder folder(offer.folder.path());
  folder.write(at_cycle("3"), periods_chart(), year_so_far(),
               {template_of("Rent", "500", "3010", "101")});
  // The script stops right after the close is confirmed, which leaves the offer on the screen. It
  // names cycle 4, the cycle just opened, not the one closed.
  offer.terminal.type("1Y");
  EXPECT_THROW(run_periods(offer.context), ScriptEnded);
  EXPECT_NE(offer.row(10).find("Post the auto-journal into cycle 4 (Y/N) - "),
            std::string::npos);

  ProgramFixture posted;
  PeriodsFolder posted_folder(posted.folder.path());
  posted_folder.write(at_cycle("3"), periods_chart(), year_so_far(),
                      {template_of("Rent", "500", "3010", "101")});
  // 1 and Y close the month, the second Y takes the offer, Enter passes the listing, the third Y
  // posts and X leaves.
  posted.terminal.type("1YY\rYX");
  ASSERT_TRUE(run_periods(posted.context).has_value());
  EXPECT_EQ(posted_folder.current_cycle(), "4    ");
  // The five transactions of the year so far and the posted rent make six, so the rent is journal
  // record 6.
  EXPECT_EQ(posted_folder.transaction_count(), " 6   ");
  // Dated in the new cycle's month, on the template's day.
  EXPECT_EQ(
      posted_folder.journal_record(6),
      transaction_record({"Rent", " 4", "500", "04-05-1986", "3010", "101"}));
}

}  // namespace
}  // namespace tallix::testing
