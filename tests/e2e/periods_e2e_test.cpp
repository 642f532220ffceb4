// A year of the books in a real terminal: eleven month-end closes from the
// main menu, the auto-journal posted into each new month, and the year-end
// close; the closed year joined to the next one by hledger's own close; and
// a standing entry changed and another removed.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/files/posix_storage.hpp"
#include "e2e/bin_folder.hpp"
#include "e2e/e2e_screens.hpp"
#include "e2e/tmux_session.hpp"
#include "e2e/tool_output.hpp"
#include "programs/periods_books.hpp"
#include "support/program_run.hpp"
#include "support/shell_quoted.hpp"
#include "tallix-books/books_command.hpp"

namespace tallix::testing {
namespace {

namespace fs = std::filesystem;

// The other master values keep their defaults, so a test names just the cycle it starts in.
MasterValues at_cycle(std::string cycle) {
  MasterValues master;
  master.current_cycle = std::move(cycle);
  return master;
}

// Reads the balance straight from the accounts' file. Records count from 1 and take 42 bytes, with
// the balance in 10 bytes from offset 21: record 2 is read from 1 x 42 + 21 = 63. The blanks that
// pad the field are dropped.
std::string balance_of(const PeriodsFolder& books, int record) {
  std::string field =
      books.text_of("B/TALLIX.dat")
          .substr(static_cast<std::size_t>(record - 1) * 42 + 21, 10);
  while (!field.empty() && field.back() == ' ') field.pop_back();
  return field;
}

TEST(PeriodsEndToEnd, AYearOfMonthEndClosesAndTheYearEndClose) {
  if (!TmuxSession::tmux_available()) {
    GTEST_SKIP() << "tmux is not installed: the end-to-end tests drive the "
                    "programs in a tmux pane";
  }
  TempFolder data;
  PeriodsFolder books(data.path());
  // One sale in the journal and one standing rent of 500. The rent is not posted in cycle 1, so
  // the first month holds the sale alone.
  books.write(
      at_cycle("1"), periods_chart(),
      {TransactionValues{"Sale", " 1", "1200", "01-05-1986", "101", "2010"}},
      {TransactionValues{"Rent", " 1", "500", "01-02-1986", "3010", "101"}});
  TmuxSession session(data.path(), {(kBinFolder / "tallix").string()});
  ASSERT_TRUE(session.wait_for_pane(main_menu("ACME WIDGETS")));
  session.type("5");
  ASSERT_TRUE(session.wait_for_pane(periods_menu("ACME WIDGETS")));

  // Each round closes one cycle and posts the rent into the next, so cycles 2 to 12 get it: eleven
  // postings. Every key waits for its prompt, or it could be taken by the screen before.
  for (int cycle = 1; cycle <= 11; ++cycle) {
    SCOPED_TRACE(cycle);
    const std::string next = std::to_string(cycle + 1);
    session.type("1");
    ASSERT_TRUE(session.wait_for_text("Close cycle " + std::to_string(cycle) +
                                      " and open cycle " + next + " (Y/N) - "));
    session.type("Y");
    ASSERT_TRUE(session.wait_for_text("Post the auto-journal into cycle " +
                                      next + " (Y/N) - "));
    session.type("Y");
    ASSERT_TRUE(session.wait_for_row(22, "Hit Return to Continue"));
    session.send_key("Enter");
    ASSERT_TRUE(session.wait_for_text("Post 1 entries into cycle " + next +
                                      " (Y/N) - "));
    session.type("Y");
    // The round ends on the menu again, where the next round's "1" is a choice.
    ASSERT_TRUE(session.wait_for_pane(periods_menu("ACME WIDGETS")));
  }
  EXPECT_EQ(books.current_cycle(), "12   ");
  // The sale and eleven rents make twelve. The count stands behind a blank and is padded to five
  // bytes.
  EXPECT_EQ(books.transaction_count(), " 12  ");

  // The postings are dated on the template's day of each cycle's month in
  // the books' year: the year offered is the books' own.
  EXPECT_EQ(books.text_of("B/TLtran.DAT").substr(11 * 51 + 33, 10),
            "12-02-1986");
  const std::string year = "1986";
  session.type("4");
  ASSERT_TRUE(
      session.wait_for_text("Year being closed (Enter = " + year + ") - "));
  // Enter alone accepts the year offered in the prompt.
  session.send_key("Enter");
  ASSERT_TRUE(session.wait_for_text("Retained earnings account # - "));
  session.type("1500");
  session.send_key("Enter");
  ASSERT_TRUE(session.wait_for_text("Close the year " + year + " (Y/N) - "));
  EXPECT_TRUE(
      session.capture().contains("Net income of the year:    -4300.00"));
  session.type("Y");
  ASSERT_TRUE(session.wait_for_pane(periods_menu("ACME WIDGETS")));
  session.type("X");
  ASSERT_TRUE(session.wait_for_pane(main_menu("ACME WIDGETS")));

  // Cash 1000 + 1200 - 11 x 500; the loan; the retained earnings take the
  // net income of 1200 - 5500.
  EXPECT_EQ(balance_of(books, 1), "-3300");
  EXPECT_EQ(balance_of(books, 2), "400");
  EXPECT_EQ(balance_of(books, 3), "0");
  EXPECT_EQ(balance_of(books, 4), "0");
  // The account named at the prompt as retained earnings: it held 600, and 600 - 4300 gives -3700.
  // With the loan's 400 that equals the cash of -3300, so the books still balance.
  EXPECT_EQ(balance_of(books, 7), "-3700");
  // The new year starts with an empty journal and in cycle 1.
  EXPECT_EQ(books.transaction_count(), " 0   ");
  EXPECT_EQ(books.current_cycle(), "1    ");
  // The closed year is kept in a folder of its own, laid out like the books and so read by the
  // same helper. Its months show the postings: 1200 into cash in month 1, then 500 out of cash and
  // into the rent's account from month 2 on.
  const PeriodsFolder closed(data.path() / ("YEAR-" + year));
  EXPECT_EQ(closed.month_field(1, 1), "1200");
  for (int month = 2; month <= 12; ++month) {
    EXPECT_EQ(closed.month_field(1, month), "-500");
    EXPECT_EQ(closed.month_field(4, month), "500");
  }
}

// The hledger journal of the books of a folder.
std::string exported(const fs::path& folder) {
  // Runs the export inside the test. With no -o the journal comes back through the sink, and the
  // fixed date keeps the day of the run out of it, so exports made at different moments can be
  // compared as text.
  StringSink out;
  StringSink err;
  BooksCommandWorld world{
      [&](const std::string& name) -> std::unique_ptr<Storage> {
        return std::make_unique<PosixStorage>((folder / name).string());
      },
      out, err, CalendarDate{1987, 1, 2}};
  EXPECT_EQ(run_books_command({"export", "hledger"}, world), BooksExit::kDone)
      << err.text();
  return out.text();
}

// Checks the year-end close against hledger: the old journal, hledger's closing entry for it and
// the new journal, read together, must give the same balances as the new journal alone.
TEST(PeriodsEndToEnd, HledgerCloseOfTheClosedYearGivesTheNewOpenings) {
  if (run_tool("command -v hledger").status != 0) {
    GTEST_SKIP() << "hledger is not installed";
  }
  TempFolder data;
  // The postings lie in cycles 2 and 3 while the books stand in cycle 12, ready for the year-end
  // close. The loan of 0.125 needs three places, so a close that rounded to cents would show.
  PeriodsFolder(data.path())
      .write(
          at_cycle("12"), periods_chart(),
          {TransactionValues{"Old sale", " 2", "99", "02-01-1986", "101",
                             "2010"},
           TransactionValues{"Sale", " 3", "1200", "03-01-1986", "101", "2010"},
           TransactionValues{"Rent", " 3", "150.5", "03-04-1986", "3010",
                             "101"},
           TransactionValues{"Loan", " 3", "0.125", "03-05-1986", "101",
                             "1010"}});
  const fs::path old_journal = data / "old.journal";
  // Taken before the close, which empties the journal; this text serves both as hledger's old year
  // and as the measure for the folder of the closed year.
  const std::string before_close = exported(data.path());
  write_file(old_journal, bytes_of(before_close));
  {
    PosixStorage storage(data.path().string());
    // The keys in order: 4 for the year-end close, Return for the year offered, 1500 for retained
    // earnings, Y to confirm and X to leave.
    run_program_with_keys(storage, "4\r1500\rYX", run_periods);
  }
  ASSERT_TRUE(fs::exists(data / "YEAR-1986"));
  // The closed year reads as the books did before the close.
  EXPECT_EQ(exported(data / "YEAR-1986"), before_close);
  const fs::path new_journal = data / "new.journal";
  write_file(new_journal, bytes_of(exported(data.path())));
  const fs::path closing = data / "c.journal";

  const std::string old_name = "'" + old_journal.string() + "'";
  // The end date is not itself included, so the closing entry is dated on the last day of 1986.
  const ToolOutput close =
      run_tool("hledger -f " + old_name + " close --close -e 1987-01-01 > '" +
               closing.string() + "'");
  ASSERT_EQ(close.status, 0) << close.text;
  // The closing entry cancels the old balances, leaving the new journal's openings. -I leaves
  // balance assertions unchecked, and -N drops the total row.
  const ToolOutput joined =
      run_tool("hledger -I -f " + old_name + " -f '" + closing.string() +
               "' -f '" + new_journal.string() + "' bal -N -O csv");
  ASSERT_EQ(joined.status, 0) << joined.text;
  const ToolOutput opened =
      run_tool("hledger -f '" + new_journal.string() + "' bal -N -O csv");
  ASSERT_EQ(opened.status, 0) << opened.text;
  EXPECT_EQ(joined.text, opened.text);
  // Cash 1000 + 99 + 1200 - 150.5 + 0.125, and the retained earnings with
  // the net income 1299 - 150.5.
  EXPECT_NE(opened.text.find("2148.625"), std::string::npos) << opened.text;
  // The 600 held before plus the net income of 1148.5; a credit is negative in hledger.
  EXPECT_NE(opened.text.find("-1748.500"), std::string::npos) << opened.text;
}

TEST(PeriodsEndToEnd, AStandingEntryIsChangedAndAnotherRemoved) {
  if (!TmuxSession::tmux_available()) {
    GTEST_SKIP() << "tmux is not installed: the end-to-end tests drive the "
                    "programs in a tmux pane";
  }
  TempFolder data;
  PeriodsFolder books(data.path());
  books.write(
      at_cycle("2"), periods_chart(), {},
      {TransactionValues{"Rent", " 1", "500", "01-02-1986", "3010", "101"},
       TransactionValues{"Fee", " 1", "7", "01-28-1986", "3010", "101"}});
  TmuxSession session(data.path(), {(kBinFolder / "periods").string()});
  ASSERT_TRUE(session.wait_for_pane(periods_menu("ACME WIDGETS")));
  // The choice first lists the standing entries and pauses; the entry number is asked after
  // Return. The listing comes back after a change or a removal, hence the same wait further down.
  session.type("7");
  ASSERT_TRUE(session.wait_for_row(22, "Hit Return to Continue"));
  session.send_key("Enter");
  ASSERT_TRUE(session.wait_for_text("Enter the Entry # (0 to end) - ?"));
  session.type("1");
  session.send_key("Enter");
  ASSERT_TRUE(session.wait_for_text(" <C>hange, <R>emove or <K>eep -"));
  EXPECT_TRUE(session.capture().contains("Descr: ]Rent"));
  session.type("C");
  // What is typed replaces the field's old text: the record checked below holds "Office rent" with
  // nothing left of "Rent".
  session.type("Office rent");
  session.send_key("Enter");
  session.type("650");
  session.send_key("Enter");
  // A bare Enter keeps a field as it was: here the date and the two accounts, which the record
  // below still has unchanged.
  for (int field = 0; field < 3; ++field) session.send_key("Enter");
  ASSERT_TRUE(session.wait_for_row(22, "Hit Return to Continue"));
  EXPECT_TRUE(session.capture().contains("Office rent"));
  session.send_key("Enter");
  ASSERT_TRUE(session.wait_for_text("Enter the Entry # (0 to end) - ?"));
  // The change was made in place, so the fee is still entry 2.
  session.type("2");
  session.send_key("Enter");
  ASSERT_TRUE(session.wait_for_text(" <C>hange, <R>emove or <K>eep -"));
  session.type("R");
  ASSERT_TRUE(session.wait_for_text(" Remove entry 2 (Y/N) -"));
  session.type("Y");
  ASSERT_TRUE(session.wait_for_row(22, "Hit Return to Continue"));
  session.send_key("Enter");
  ASSERT_TRUE(session.wait_for_text("Enter the Entry # (0 to end) - ?"));
  session.type("0");
  session.send_key("Enter");
  ASSERT_TRUE(session.wait_for_pane(periods_menu("ACME WIDGETS")));

  // The master's count of standing entries, five bytes from offset 5, has gone from 2 to 1 with
  // the removal.
  EXPECT_EQ(books.master().substr(5, 5), " 1   ");
  // The whole file is compared: one record of 51 bytes, then 77 zero bytes up to 128. The fee
  // stood in the second record, so the zeros also show that nothing of it remains.
  EXPECT_EQ(books.text_of("B/TLajor.DAT"),
            transaction_record(
                {"Office rent", " 1", "650", "01-02-1986", "3010", "101"}) +
                std::string(128 - 51, '\0'));
  // The audit log holds both rewrites: the check finds the entries' file
  // and their count as the log says they were written, and no problem (its
  // one line says that these books keep no record of closed cycles).
  const ToolOutput check =
      run_tool(shell_quoted(kBinFolder / "tallix-books") + " -C " +
               shell_quoted(data.path()) + " check");
  // The output is matched whole, so a further line about the entries or their count would fail the
  // test.
  EXPECT_EQ(check.text,
            "Cycle 1 was never closed by Close the Month: no year-to-date "
            "figures for it\n");
  EXPECT_EQ(check.status, 0);
}

}  // namespace
}  // namespace tallix::testing
