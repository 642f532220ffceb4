// The report program's four options on the scripted console: the questions
// they ask, where their listings stand on the screen, the pages the printer
// gets, and the export folder with its summary screen.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "programs/reports_books.hpp"

namespace tallix::testing {
namespace {

namespace fs = std::filesystem;

// The fixture of the option tests: each test lays out books, types a whole script of keys and runs
// the program until the keys give out or it leaves, then reads the screen, the printer or the
// folder.
class ReportsOptions : public ReportsTest {
 protected:
  // The master's two counts are taken from the lists themselves, so they agree with the records
  // written, even where a test adds a second account of the same number.
  void write_books(const std::vector<AccountValues>& chart,
                   const std::vector<TransactionValues>& journal) {
    MasterValues master;
    master.account_count = std::to_string(chart.size());
    master.transaction_count = std::to_string(journal.size());
    books.write(master, chart, journal);
  }
  // One transaction in cycle 3 moves 10 out of cash (101) into rent (3010); the tests that expect
  // 90.00 of cash rest on it.
  void write_standard_books() {
    write_books(standard_chart(),
                {{"Rent", " 3", "10", "03-01-1986", "3010", "101"}});
  }
  // Every file of the books readable by its owner only, as the programs
  // create them.
  void make_books_private() {
    // The walk goes into subfolders too. Folders keep their mode: without the execute bit their
    // owner could not reach the files in them.
    for (const auto& entry :
         fs::recursive_directory_iterator(fixture.folder.path())) {
      if (entry.is_regular_file()) {
        fs::permissions(entry.path(),
                        fs::perms::owner_read | fs::perms::owner_write);
      }
    }
  }
  // The box has 17 blanks to its left and 50 columns between its bars. The bars are added after
  // padding, so the 50 counts only the text inside.
  std::string box_row(std::string_view inside) const {
    return std::string(17, ' ') + "│" + padded(inside, 50) + "│";
  }
};

// n ordinary accounts numbered from 1001 up.
std::vector<AccountValues> liabilities(int n) {
  // Only number and name are given; the other values stay at their defaults. liabilities(20) runs
  // from 1001 to 1020, in the order the listing should show them.
  std::vector<AccountValues> chart;
  for (int i = 1; i <= n; ++i) {
    chart.push_back({std::to_string(1000 + i), "LOAN " + std::to_string(i)});
  }
  return chart;
}

// Screen and printer carry the same title, so both kinds of test compare with this one string.
const std::string kTitle =
    "Trial Balance - ACME WIDGETS                     Date: 03-07-1986";

TEST_F(ReportsOptions, TrialBalanceOnTheScreenUnderItsHeading) {
  write_standard_books();
  // 1 picks the option, the bare Return means all cycles and S the screen. The keys end at the
  // prompt below the listing, which leaves the listing up to be read.
  type("1\rS");
  run_to_end_of_script();
  EXPECT_EQ(row(1), kTitle);
  EXPECT_EQ(row(2), "All Cycles");
  EXPECT_EQ(row(3), std::string(76, '-'));
  // The figures end in columns 58 and 76: 53 + 5 for DEBIT, then 12 blanks and 6 for CREDIT, as
  // wide as the rules of 76 dashes.
  EXPECT_EQ(row(4), padded("ACCT  NAME             TYPE", 53) + "DEBIT" +
                        std::string(12, ' ') + "CREDIT");
  EXPECT_EQ(row(5), std::string(76, '-'));
  EXPECT_EQ(row(6).substr(0, 20), "100   CURRENT ASSETS");
  // Rent of 10 from cash: 100.00 at the start, 90.00 at the close.
  EXPECT_EQ(row(7), padded("101   CASH IN BANK     ASSET", 53) + "90.00");
  // Six accounts and the line of opening balance equity take rows 6 to 12, which puts the rule on
  // 13 and the totals on 14.
  EXPECT_EQ(row(13), std::string(76, '-'));
  EXPECT_EQ(row(14).substr(0, 12), "      TOTALS");
  EXPECT_EQ(row(15), "");
  EXPECT_EQ(row(22), "Hit Return to Continue");

  type("1\rS\r");  // the last key goes back to the menu
  run_to_end_of_script();
  expect_rows(reports_menu("ACME WIDGETS"));
}

TEST_F(ReportsOptions, AFigureWiderThanItsColumnIsMarkedOnTheScreenOnly) {
  // 9.9E18 is no plain decimal: it counts as the value read from it.
  write_books(standard_chart(),
              {{"Big", " 3", "9.9E18", "03-01-1986", "3010", "101"}});
  // A figure column is 17 wide. The sum here takes 22 characters (19 digits, the point and two
  // decimals), so asterisks fill the column instead of a cut figure that could be misread.
  const std::string mark(17, '*');
  type("1\rS");
  run_to_end_of_script();
  // Cash is overdrawn by the payment, so its mark is in the credit column: 59 + 17 = 76. Rent's is
  // in the debit column: 41 + 17 = 58.
  EXPECT_EQ(row(7), padded("101   CASH IN BANK     ASSET", 59) + mark);
  EXPECT_EQ(row(11), padded("3010  RENT EXPENSE     EXPENSE", 41) + mark);
  EXPECT_EQ(row(12), padded("      Opening balance equity", 70) + "400.00");
  // The totals keep to their row.
  EXPECT_EQ(row(14), padded("      TOTALS", 41) + mark + " " + mark);
  EXPECT_EQ(row(15), "");

  // 2 asks for an account, 3010 answers it, the empty Return takes every cycle and S the screen.
  type("23010\r\rS");
  run_to_end_of_script();
  EXPECT_EQ(row(8).substr(0, 26), "1     03-01-1986  3  Big  ");
  // The second line of a transaction holds its figures: debits end in column 40 (23 + 17), credits
  // in 58 and the balance in 76. Rent is debited, so column 58 stays blank here.
  EXPECT_EQ(row(9), std::string(23, ' ') + mark + std::string(19, ' ') + mark);
  EXPECT_EQ(row(11), padded("                     Closing balance", 59) + mark);

  // The printer has the room: the whole figure, no mark.
  type("1\rP23010\r\rP");
  // A printed listing goes back to the menu without waiting for a key, so one script prints both
  // the trial balance and the activity of 3010; printed() joins the two.
  run_to_end_of_script();
  const std::string bytes = printed();
  EXPECT_EQ(bytes.find(mark), std::string::npos) << bytes;
  EXPECT_NE(bytes.find(" 9900000000000000100.00\r\n"), std::string::npos)
      << bytes;
}

TEST_F(ReportsOptions, TheCycleIsAskedUntilTheAnswerIsACycle) {
  write_standard_books();
  type("1");
  // With no more keys than the option's own, the run stops at its first question, which can then
  // be read in the box.
  run_to_end_of_script();
  EXPECT_EQ(row(10), box_row(" Through Cycle # (0 = all) - ?"));
  EXPECT_EQ(fixture.screen().cursor().column, 50);

  // 13 is no cycle and x no number: each costs one beep and the question is put again, until 3 is
  // taken and S answers the next one.
  type(
      "1"
      "13\r"
      "x\r"
      "3\rS");
  run_to_end_of_script();
  EXPECT_EQ(beeps(), 2);
  EXPECT_EQ(row(1), kTitle);
  EXPECT_EQ(row(2), "Through Cycle 3");

  // The output question takes only S, s, P and p; others beep.
  type("1\rqS");
  run_to_end_of_script();
  // The terminal counts beeps over all the runs of a test: two from the run before and one for q.
  EXPECT_EQ(beeps(), 3);
  EXPECT_EQ(row(2), "All Cycles");
}

// Lines fill rows 6 to 20, so 20 accounts part after 1015. The second page has the other five,
// then the equity line on row 11, the rule on 12 and the totals on 13.
TEST_F(ReportsOptions, TrialBalanceScreenPagesHoldFifteenLines) {
  write_books(liabilities(20), {});
  type("1\rS");
  run_to_end_of_script();
  EXPECT_EQ(row(6).substr(0, 14), "1001  LOAN 1  ");
  EXPECT_EQ(row(20).substr(0, 14), "1015  LOAN 15 ");
  EXPECT_EQ(row(21), "");
  // RETURN in capitals says that another page follows; the last page says Return.
  EXPECT_EQ(row(22), "Hit RETURN to Continue");

  type("1\rS\r");
  run_to_end_of_script();
  EXPECT_EQ(row(1), kTitle);
  EXPECT_EQ(row(6).substr(0, 14), "1016  LOAN 16 ");
  EXPECT_EQ(row(11).substr(0, 28), "      Opening balance equity");
  EXPECT_EQ(row(13).substr(0, 12), "      TOTALS");
  EXPECT_EQ(row(22), "Hit Return to Continue");
}

// The printed pages: each starts with a form feed and the whole heading and
// holds at most 51 lines below it.
std::vector<std::vector<std::string>> printed_pages(const std::string& bytes) {
  // Cuts the printer's bytes at the form feeds and each page at CR LF. "\fA\r\nB\r\n\fC\r\n" gives
  // two pages, {A, B} and {C}; no bytes give no pages.
  std::vector<std::vector<std::string>> pages;
  std::size_t start = 0;
  while (start < bytes.size()) {
    EXPECT_EQ(bytes[start], '\f');
    // The search starts past the page's own form feed, or it would find that one again. On the
    // last page find gives npos, the largest value, and min turns it into the end of the bytes.
    const std::size_t end = std::min(bytes.find('\f', start + 1), bytes.size());
    std::vector<std::string> lines;
    std::string_view page(bytes.data() + start + 1, end - start - 1);
    while (!page.empty()) {
      const std::size_t line_end = page.find("\r\n");
      EXPECT_NE(line_end, std::string_view::npos) << "a line without CR LF";
      // Without this stop npos + 2 would wrap round to 1, and the rest of the page would be taken
      // again and again, one byte shorter each time.
      if (line_end == std::string_view::npos) break;
      lines.emplace_back(page.substr(0, line_end));
      page.remove_prefix(line_end + 2);
    }
    pages.push_back(lines);
    // end is at the next form feed, which the next round expects as its first byte.
    start = end;
  }
  return pages;
}

TEST_F(ReportsOptions, PrintedTrialBalanceHas51LinesToAPageUnderTheHeading) {
  // 60 accounts, the equity line, the rule and the totals make 63 lines: 51 on the first page and
  // 12 on the second.
  write_books(liabilities(60), {});
  std::string first_printing;
  for (const char* key : {"P", "p"}) {
    SCOPED_TRACE(key);
    // The printer keeps its listings from run to run; cleared, it must hold exactly one after each
    // key.
    fixture.printer.listings.clear();
    type(std::string("1\r") + key);
    run_to_end_of_script();
    // Straight back to the menu once printed.
    expect_rows(reports_menu("ACME WIDGETS"));
    ASSERT_EQ(fixture.printer.listings.size(), 1U);
    const std::string bytes = printed();
    const std::vector<std::vector<std::string>> pages = printed_pages(bytes);
    ASSERT_EQ(pages.size(), 2U);
    for (const std::vector<std::string>& page : pages) {
      ASSERT_GE(page.size(), 6U);
      EXPECT_EQ(page[0], kTitle);
      EXPECT_EQ(page[1], "All Cycles");
      EXPECT_EQ(page[3].substr(0, 10), "ACCT  NAME");
    }
    // Five lines of heading come first, so index 5 is the first account and index 55 the 51st,
    // 1051.
    EXPECT_EQ(pages[0].size(), 5U + 51U);
    EXPECT_EQ(pages[0][5].substr(0, 12), "1001  LOAN 1");
    EXPECT_EQ(pages[0][55].substr(0, 13), "1051  LOAN 51");
    EXPECT_EQ(pages[1][5].substr(0, 13), "1052  LOAN 52");
    // 9 accounts more, the equity line, the rule and the totals.
    EXPECT_EQ(pages[1].size(), 5U + 12U);
    EXPECT_EQ(pages[1].back().substr(0, 12), "      TOTALS");
    // The first pass keeps its bytes and the second compares with them: P and p must print the
    // same.
    if (first_printing.empty()) {
      first_printing = bytes;
    } else {
      EXPECT_EQ(bytes, first_printing);
    }
  }
}

TEST_F(ReportsOptions, AccountActivityAsksUntilAnAccountIsFound) {
  write_standard_books();
  type("2");
  run_to_end_of_script();
  EXPECT_EQ(row(10), box_row(" Enter the Account # - ?"));

  // A number no account has, and one that only reads as 0, beep.
  type(
      "2"
      "999\r"
      "00\r"
      "101\r"
      "\r"  // every cycle
      "S");
  run_to_end_of_script();
  // One beep for 999 and one for 00. A single 0 is different: it goes back to the menu without a
  // beep.
  EXPECT_EQ(beeps(), 2);
  EXPECT_EQ(row(1),
            "Account Activity - ACME WIDGETS                     Date: "
            "03-07-1986");
  EXPECT_EQ(row(2).substr(0, 26), "Account 101   CASH IN BANK");
  EXPECT_EQ(row(7).substr(0, 36), padded("", 21) + "Opening balance");
  EXPECT_EQ(row(8).substr(0, 27), "1     03-01-1986  3  Rent  ");
  EXPECT_EQ(row(22), "Hit Return to Continue");
}

// The heading takes rows 1 to 6, the opening balance row 7 and six transactions rows 8 to 19. Row
// 20 has room for one line only, so it stays blank and the seventh transaction goes whole to the
// next page.
TEST_F(ReportsOptions, AnActivityPageNeverPartsATransactionFromItsFigures) {
  std::vector<TransactionValues> journal;
  for (int n = 1; n <= 7; ++n) {
    journal.push_back(
        {"Rent " + std::to_string(n), " 3", "10", "03-01-1986", "3010", "101"});
  }
  write_books(standard_chart(), journal);
  type("2101\r\rS");
  run_to_end_of_script();
  // Six rows of heading, the opening balance, six transactions of two lines.
  EXPECT_EQ(row(18).substr(0, 29), "6     03-01-1986  3  Rent 6  ");
  // Cash is credited, so 10.00 ends in column 58; the balance in 76 is 100 less six rents of 10.
  EXPECT_EQ(row(19), padded("", 53) + "10.00" + std::string(13, ' ') + "40.00");
  EXPECT_EQ(row(20), "");
  EXPECT_EQ(row(22), "Hit RETURN to Continue");

  type("2101\r\rS\r");
  run_to_end_of_script();
  // The second page does not repeat the opening balance: the transaction comes straight under the
  // heading, and the balance runs on from 40.00 to 30.00.
  EXPECT_EQ(row(7).substr(0, 29), "7     03-01-1986  3  Rent 7  ");
  EXPECT_EQ(row(8), padded("", 53) + "10.00" + std::string(13, ' ') + "30.00");
}

TEST_F(ReportsOptions, AccountActivityGoesBackOnAnEmptyAnswerOrZero) {
  write_standard_books();
  // An empty answer and a plain 0 both leave the question for the menu; the count of beeps after
  // the loop covers both.
  for (const char* answer : {"\r", "0\r"}) {
    SCOPED_TRACE(answer);
    type(std::string("2") + answer);
    run_to_end_of_script();
    expect_rows(reports_menu("ACME WIDGETS"));
  }
  EXPECT_EQ(beeps(), 0);
}

TEST_F(ReportsOptions, CheckOfCleanBooksSaysNoProblemsFound) {
  write_standard_books();
  make_books_private();
  // The check has no cycle to ask for: the key after the option already answers screen or printer,
  // here in lower case.
  type("3s");
  run_to_end_of_script();
  EXPECT_EQ(row(1),
            "Check of the Books - ACME WIDGETS                     Date: "
            "03-07-1986");
  EXPECT_EQ(row(2), std::string(70, '-'));
  // Books without the record of closed cycles: no month was closed by Close
  // the Month, which is no problem.
  EXPECT_EQ(row(3),
            "Cycles 1 to 2 were never closed by Close the Month: no "
            "year-to-date figures for");
  // The line above is 79 columns long, the most the screen listing uses; the word left over goes
  // on below, indented by two blanks.
  EXPECT_EQ(row(4), "  them");
  EXPECT_EQ(row(5), "No problems found");
  EXPECT_EQ(row(6), "");
  EXPECT_EQ(row(22), "Hit Return to Continue");
}

TEST_F(ReportsOptions, CheckListsEachProblemWithinTheScreensWidth) {
  std::vector<AccountValues> chart = standard_chart();
  chart.push_back({"101", "CASH AGAIN"});  // never found: a long line
  // Reading the amount stops at the comma, so 1,250.00 counts as 1. The printer gets the message
  // about it on one line.
  write_books(chart, {{"Rent", " 3", "1,250.00", "03-01-1986", "3010", "101"}});
  make_books_private();
  type("3P");
  run_to_end_of_script();
  const std::string bytes = printed();
  EXPECT_NE(bytes.find("Transaction 1: amount \"1,250.00\" is not a plain "
                       "decimal (counts as 1)\r\n"),
            std::string::npos)
      << bytes;

  type("3S");
  run_to_end_of_script();
  bool continued = false;
  // Rows 3 to 21 are those between the heading and the prompt. Two blanks at the start mark a line
  // carried on from the row above.
  for (int n = 3; n <= 21; ++n) {
    EXPECT_LE(row(n).size(), 79U) << "row " << n;
    continued = continued || row(n).starts_with("  ");
  }
  EXPECT_TRUE(continued) << "the long line goes on, indented";
}

TEST_F(ReportsOptions, ExportWritesEveryFileAndSaysWhatEachHolds) {
  // The third transaction has a date that cannot be read, so it is left out and every count of
  // transactions is 2, while the chart still has all six accounts.
  write_books(standard_chart(),
              {{"Rent", " 3", "10", "03-01-1986", "3010", "101"},
               {"Sales", " 3", "25", "03-02-1986", "101", "2010"},
               {"Typo", " 3", "5", "hello", "101", "2010"}});
  // An old export is put aside by the new one.
  fs::create_directory(fixture.folder / "EXPORT");
  write_file(fixture.folder / "EXPORT" / "books.journal", bytes_of("old"));
  type("4");
  run_to_end_of_script();

  // The first string is row 1; expect_rows compares them down to row 15.
  const std::vector<std::string> expected = {
      "",
      " Export of the Books - ACME WIDGETS",
      "",
      " Written into the folder EXPORT/:",
      "",
      "   books.journal     hledger journal     2 transactions",
      "   books.ledger      ledger journal      2 transactions",
      "   books.beancount   beancount ledger    2 transactions",
      "   journal.csv       the journal, CSV    2 transactions",
      "   chart.csv         the chart, CSV      6 accounts",
      "   balance.csv       the balances, CSV   2 transactions",
      "",
      " 1 transaction left out of every file:",
      "",
      "   Transaction 3: date \"hello\" is not a date",
  };
  expect_rows(expected);
  EXPECT_EQ(row(22), " Hit any key to return to the Menu -");

  for (const char* name : {"books.journal", "books.ledger", "books.beancount",
                           "journal.csv", "chart.csv", "balance.csv"}) {
    SCOPED_TRACE(name);
    const fs::path path = fixture.folder / "EXPORT" / name;
    ASSERT_TRUE(fs::exists(path));
    // The old books.journal held three bytes, so a size above 10 also shows that it was replaced.
    EXPECT_GT(fs::file_size(path), 10U);
  }
  // No file under the name with .new may stay behind once the export is done.
  EXPECT_FALSE(fs::exists(fixture.folder / "EXPORT" / "books.journal.new"));
  const std::vector<std::uint8_t> journal =
      file_bytes(fixture.folder / "EXPORT" / "journal.csv");
  EXPECT_TRUE(std::string(journal.begin(), journal.end())
                  .starts_with("number,date,cycle,description,amount,"));

  // This exports a second time, over the files of the first, before the blank goes back to the
  // menu.
  type("4 ");  // any key: back to the menu
  run_to_end_of_script();
  expect_rows(reports_menu("ACME WIDGETS"));
}

TEST_F(ReportsOptions, TheExportFolderAndItsFilesAreTheOwnersOnly) {
  write_standard_books();
  // The blank leaves the summary and X leaves the program, so run() returns a value here instead
  // of throwing ScriptEnded.
  type("4 X");
  ASSERT_TRUE(run().has_value());
  const fs::path folder = fixture.folder / "EXPORT";
  // The mask keeps the nine permission bits and drops set-id and sticky bits, which this test is
  // not about.
  EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all,
            fs::perms::owner_all);
  for (const auto& entry : fs::directory_iterator(folder)) {
    EXPECT_EQ(entry.status().permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write)
        << entry.path();
  }
}

// The files of the folder but those of the export.
FolderFiles books_files(const fs::path& folder) {
  // Dropping names by their start covers EXPORT as a file, as a folder or link ("EXPORT/") and
  // whatever is inside it.
  FolderFiles files = folder_files(folder);
  std::erase_if(
      files, [](const auto& file) { return file.first.starts_with("EXPORT"); });
  return files;
}

TEST_F(ReportsOptions, AnExportThatCannotBeWrittenSaysWhyAndGoesBackToTheMenu) {
  // what names the case in a failure, lay_out puts the obstacle into the folder and why is the
  // text the box must show.
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> lay_out;
    const char* why;
  };
  // The cases share one folder and only EXPORT is cleared between them, so elsewhere and notes.txt
  // stay once made. A new case must not create those names again.
  const Case cases[] = {
      {"a file named EXPORT",
       [](const fs::path& folder) {
         write_file(folder / "EXPORT", bytes_of("mine"));
       },
       "EXPORT is not a folder"},
      {"a folder where a file goes",
       [](const fs::path& folder) {
         fs::create_directories(folder / "EXPORT" / "books.ledger");
       },
       "EXPORT cannot be written: Is a directory"},
      {"EXPORT a link to a folder",
       [](const fs::path& folder) {
         fs::create_directory(folder / "elsewhere");
         fs::create_directory_symlink(folder / "elsewhere", folder / "EXPORT");
       },
       "EXPORT is a link, not a folder"},
      {"a link in the place of a file of the export",
       [](const fs::path& folder) {
         write_file(folder / "notes.txt", bytes_of("private"));
         fs::create_directory(folder / "EXPORT");
         fs::create_symlink(folder / "notes.txt",
                            folder / "EXPORT" / "books.journal");
       },
       "EXPORT/books.journal is a link"},
      {"a FIFO in the place of a file of the export",
       [](const fs::path& folder) {
         fs::create_directory(folder / "EXPORT");
         // ASSERT_EQ works here because the lambda returns nothing; on failure it leaves the
         // lambda only, not the test.
         ASSERT_EQ(::mkfifo((folder / "EXPORT" / "books.ledger").c_str(), 0600),
                   0);
       },
       "EXPORT/books.ledger is a FIFO"},
  };
  write_standard_books();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // If EXPORT is a link, this removes the link and not the folder it points to; if there is
    // none, it does nothing.
    fs::remove_all(fixture.folder / "EXPORT");
    c.lay_out(fixture.folder.path());
    // Taken after lay_out, so the case's own files count as already there and any difference later
    // comes from the program.
    const FolderFiles before = books_files(fixture.folder.path());
    type("4");
    run_to_end_of_script();
    EXPECT_EQ(row(10), box_row(std::string(" ") + c.why));
    EXPECT_EQ(row(22), " Hit any key to return to the Menu -");
    type("4 ");
    run_to_end_of_script();
    expect_rows(reports_menu("ACME WIDGETS"));
    EXPECT_EQ(books_files(fixture.folder.path()), before);
  }
  // Refused, nothing went into the folder a link reached.
  EXPECT_EQ(file_bytes(fixture.folder / "notes.txt"), bytes_of("private"));
}

// Another user's EXPORT/, open to all, with a FIFO of theirs in it: the
// books would be written to them.
TEST_F(ReportsOptions, AnExportFolderOfAnotherUserIsRefused) {
  // Giving a folder to another user takes root's rights, so for anyone else the test is skipped
  // and not failed.
  if (::geteuid() != 0) GTEST_SKIP() << "only root makes another user's folder";
  write_standard_books();
  const fs::path folder = fixture.folder / "EXPORT";
  fs::create_directory(folder);
  fs::permissions(folder, fs::perms::all);
  // The new owner need only be someone other than root, who runs the test.
  ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
  type("4");
  run_to_end_of_script();
  EXPECT_EQ(row(10), box_row(" EXPORT belongs to another user"));
  type("4 ");
  run_to_end_of_script();
  expect_rows(reports_menu("ACME WIDGETS"));
  // The refusal must come before any change: no file written, and the mode still open to all.
  EXPECT_TRUE(fs::is_empty(folder));
  EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::all);
}

TEST_F(ReportsOptions, AnExportMakesAnOldOpenFolderAndItsFilesTheOwnersOnly) {
  write_standard_books();
  const fs::path folder = fixture.folder / "EXPORT";
  fs::create_directory(folder);
  // Modes are set outright, not left to the umask, so the folder and both files start out readable
  // by others on any machine.
  fs::permissions(folder, fs::perms(0755));
  write_file(folder / "books.journal", bytes_of("old"));
  fs::permissions(folder / "books.journal", fs::perms(0644));
  write_file(folder / "chart.csv", bytes_of("old"));
  fs::permissions(folder / "chart.csv", fs::perms(0666));
  type("4 X");
  ASSERT_TRUE(run().has_value());
  EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all,
            fs::perms::owner_all);
  for (const char* name : {"books.journal", "chart.csv"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(fs::status(folder / name).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // A tightened mode is not enough: the old bytes must be gone too.
    EXPECT_NE(file_bytes(folder / name), bytes_of("old"));
  }
}

TEST_F(ReportsOptions, ExportSummaryShowsTheFirstFewLeftOutAndCountsTheRest) {
  std::vector<TransactionValues> journal;
  for (int n = 1; n <= 9; ++n) {
    // There is no month 13, so all nine are left out.
    journal.push_back({"Typo", " 3", "5", "13-45-1986", "101", "2010"});
  }
  write_books(standard_chart(), journal);
  type("4");
  run_to_end_of_script();
  EXPECT_EQ(row(13), " 9 transactions left out of every file:");
  EXPECT_EQ(row(15), "   Transaction 1: date \"13-45-1986\" is not a date");
  EXPECT_EQ(row(19), "   Transaction 5: date \"13-45-1986\" is not a date");
  // Five are listed on rows 15 to 19 and the rest only counted, 9 - 5 = 4, which keeps the summary
  // clear of the prompt on row 22.
  EXPECT_EQ(row(20), "   and 4 more: Check the Books lists every one");
  EXPECT_EQ(row(21), "");
}

}  // namespace
}  // namespace tallix::testing
