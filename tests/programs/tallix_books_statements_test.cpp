/*
 * Runs the income statement, balance sheet, budget, months and owner's pack on one small set of
 * books and compares what they print with figures that can be worked out by hand. The tests share
 * the books of shop_books(), which each writes into a temporary folder of its own before the first
 * run. A run passes the command's words to run_books_command and leaves its output and errors in
 * two sinks, which the next run empties. A change to the shared journal or budgets therefore moves
 * expected figures in several tests at once.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/files/posix_storage.hpp"
#include "support/figures_books.hpp"
#include "tallix-books/books_command.hpp"

namespace tallix::testing {
namespace {

// The fixed date is printed in the income statement's heading, so the expected text holds on
// whatever day the tests run.
struct StatementRun {
  TempFolder folder;
  StringSink out;
  StringSink err;

  BooksExit run(const std::vector<std::string>& words) {
    out = StringSink();
    err = StringSink();
    BooksCommandWorld world{
        [this](const std::string& name) -> std::unique_ptr<Storage> {
          return std::make_unique<PosixStorage>(
              (folder.path() / name).string());
        },
        out, err, CalendarDate{2026, 12, 22}};
    return run_books_command(words, world);
  }
};

// Builds a journal entry that adds the amount to one account and takes it from the other. The
// blank before the cycle makes a one-digit cycle two characters wide, as in " 3"; the callers here
// pass no cycle above 9.
TransactionValues in_cycle(int cycle, std::string amount, std::string plus,
                           std::string minus) {
  TransactionValues t;
  t.description = "X";
  t.cycle = " " + std::to_string(cycle);
  t.amount = std::move(amount);
  t.plus_account = std::move(plus);
  t.minus_account = std::move(minus);
  return t;
}

// The current cycle of these books is 3.
FiguresBooks shop_books() {
  // Cash ends at 100 + 50 + 30.25 + 8 - 100 = 88.25. The accounts also cover the odd rows: a
  // deleted one that still has figures, a heading without any, and one that nothing is posted to.
  FiguresBooks books;
  books.company = "SHOP";
  books.accounts = {{"101", "Cash", "100", ""}, {"1001", "Loan", "40", ""},
                    {"2001", "Sales", "", ""},  {"2002", "Old fees", "", "D"},
                    {"3001", "Costs", "", "T"}, {"3002", "Rent", "", ""},
                    {"3003", "Idle", "", ""}};
  books.journal = {
      in_cycle(2, "50", "101", "2001"), in_cycle(3, "30.25", "101", "2001"),
      in_cycle(3, "8", "101", "2002"), in_cycle(3, "100", "3002", "101")};
  // Budgets go by position in the list of accounts, one amount a cycle from cycle 1: the third
  // entry is Sales, the sixth Rent. An account added in the middle needs its entry here too.
  books.budgets = {{}, {}, {"40", "40", "40"}, {}, {}, {"0", "80", "80"}};
  return books;
}

TEST(TallixBooksStatements, CyclesAndOptionsAreCheckedBeforeAnyFigure) {
  StatementRun books;
  shop_books().write_into(books.folder.path());
  FiguresBooks out_of_cycles = shop_books();
  std::filesystem::create_directory(books.folder / "late");
  out_of_cycles.write_into(books.folder / "late");
  std::string master = out_of_cycles.master();
  // The current cycle is overwritten within its own five characters, so the fields behind it keep
  // their places.
  master.replace(25, 5, padded("13", 5));
  write_file(books.folder / "late" / "TLACTPW.DAT", bytes_of(master));
  struct Case {
    std::vector<std::string> words;
    BooksExit exit;
    const char* out;
    const char* err;
  };
  // The balance sheet takes cycle 0 and the others do not. With the current cycle at 13, a command
  // that needs it refuses until --cycle is given, while the balance sheet of all cycles does
  // without. The February budget leaves the amount of Equity:Budget open, which hledger fills in
  // so that the entry balances. Activity of cycle 3 opens at 100 + 50 = 150.00.
  const Case cases[] = {
      {{"income"}, BooksExit::kDone, "Cycle 3 - March", ""},
      {{"budget"}, BooksExit::kDone, "Cycle 3 - March", ""},
      {{"income", "--cycle", "0"}, BooksExit::kUsage, "", "1 to 12"},
      {{"budget", "--cycle=13"}, BooksExit::kUsage, "", "1 to 12"},
      {{"balance-sheet", "--cycle", "13"}, BooksExit::kUsage, "", "0 to 12"},
      {{"balance-sheet"}, BooksExit::kDone, "All Cycles", ""},
      {{"balance-sheet", "--cycle", "2"},
       BooksExit::kDone,
       "Through Cycle 2 - February",
       ""},
      {{"-C", "late", "income"},
       BooksExit::kUsage,
       "",
       "the current cycle 13 is not one of 1 to 12: give --cycle"},
      {{"-C", "late", "budget", "--cycle", "2"},
       BooksExit::kDone,
       "INCOME",
       ""},
      {{"-C", "late", "balance-sheet"}, BooksExit::kDone, "TOTAL ASSETS", ""},
      {{"export", "ledger", "--budget"}, BooksExit::kUsage, "", "hledger"},
      {{"export", "hledger", "--budget"},
       BooksExit::kDone,
       "~ 1986-02\n    Income:2001 Sales  -$40.00\n"
       "    Expenses:3002 Rent  $80.00\n    Equity:Budget\n",
       ""},
      {{"activity", "101", "--cycle", "3", "--csv"},
       BooksExit::kDone,
       ",,,Opening balance,,,,150.00\r\n",
       ""},
  };
  for (const Case& c : cases) {
    std::string words;
    for (const std::string& word : c.words) words += word + " ";
    EXPECT_EQ(books.run(c.words), c.exit) << words;
    // An empty expected text is found in whatever was printed, so such a case asks nothing of that
    // stream.
    EXPECT_NE(books.out.text().find(c.out), std::string::npos)
        << words << "\n"
        << books.out.text();
    EXPECT_NE(books.err.text().find(c.err), std::string::npos)
        << words << "\n"
        << books.err.text();
  }
}

TEST(TallixBooksStatements, EachStatementsLinesAndColumns) {
  StatementRun books;
  shop_books().write_into(books.folder.path());
  // Year to date adds cycle 2 to cycle 3: Sales 50 + 30.25 = 80.25. The deleted account stays, for
  // its 8.00 is part of the total; the heading has no figures and the idle account no row.
  ASSERT_EQ(books.run({"income"}), BooksExit::kDone);
  EXPECT_EQ(
      books.out.text(),
      "Income Statement - SHOP                             Date: 12-22-2026\n"
      "Cycle 3 - March\n"
      "------------------------------------------------------------------------"
      "----\n"
      "ACCT  NAME                                      THIS CYCLE      YEAR TO "
      "DATE\n"
      "------------------------------------------------------------------------"
      "----\n"
      "INCOME\n"
      "2001  Sales                                          30.25             "
      "80.25\n"
      "2002  Old fees         **DELETED**                    8.00             "
      " 8.00\n"
      "      TOTAL INCOME                                   38.25             "
      "88.25\n"
      "\n"
      "EXPENSES\n"
      "3001  Costs\n"
      "3002  Rent                                          100.00            "
      "100.00\n"
      "      TOTAL EXPENSES                                100.00            "
      "100.00\n"
      "\n"
      "------------------------------------------------------------------------"
      "----\n"
      "      NET INCOME                                    -61.75            "
      "-11.75\n");
  // Opening equity is what the opening balances leave over, 100 - 40 = 60.00. With the net income
  // of -11.75 it gives 48.25, and with the loan the 88.25 of the assets.
  ASSERT_EQ(books.run({"balance-sheet", "--csv"}), BooksExit::kDone);
  EXPECT_EQ(books.out.text(),
            "account,name,section,balance\r\n"
            "101,Cash,assets,88.25\r\n"
            ",TOTAL ASSETS,total,88.25\r\n"
            "1001,Loan,liabilities,40.00\r\n"
            ",TOTAL LIABILITIES,total,40.00\r\n"
            ",Opening balance equity,equity,60.00\r\n"
            ",Net income,equity,-11.75\r\n"
            ",TOTAL EQUITY,total,48.25\r\n"
            ",TOTAL LIABILITIES AND EQUITY,total,88.25\r\n");
  // Variance is actual less budget, for income and expenses alike, so overspent rent is a plus:
  // 100 - 80 = 20.00. Percent is actual over budget in whole numbers: 30.25 of 40 gives 76, and
  // 100 of 160, which is 62.5, gives 62. Without a budget it stays empty, as for the old fees.
  ASSERT_EQ(books.run({"budget", "--csv"}), BooksExit::kDone);
  EXPECT_EQ(
      books.out.text(),
      "account,name,type,budget,actual,variance,percent,budget_ytd,"
      "actual_ytd,variance_ytd,percent_ytd\r\n"
      "2001,Sales,INCOME,40.00,30.25,-9.75,76,120.00,80.25,-39.75,67\r\n"
      "2002,Old fees,INCOME,0.00,8.00,8.00,,0.00,8.00,8.00,\r\n"
      ",TOTAL INCOME,total,40.00,38.25,-1.75,96,120.00,88.25,-31.75,74\r\n"
      "3002,Rent,EXPENSE,80.00,100.00,20.00,125,160.00,100.00,-60.00,"
      "62\r\n"
      ",TOTAL EXPENSES,total,80.00,100.00,20.00,125,160.00,100.00,-60.00,"
      "62\r\n"
      ",NET INCOME,total,-40.00,-61.75,-21.75,154,-40.00,-11.75,28.25,"
      "29\r\n");
  ASSERT_EQ(books.run({"budget"}), BooksExit::kDone);
  EXPECT_NE(books.out.text().find(
                "2001  Sales                       40.00         30.25         "
                "-9.75      76%\n"
                "      YTD                        120.00         80.25        "
                "-39.75      67%\n"),
            std::string::npos)
      << books.out.text();
  // In the text form the mark of a deleted account stands on its second row, the one for the year
  // to date.
  EXPECT_NE(books.out.text().find("      YTD **DELETED**              0.00"),
            std::string::npos);
}

}  // namespace
}  // namespace tallix::testing

namespace tallix::testing {
namespace {

TEST(TallixBooksOwnersFigures, TheMonthsAndThePackAreAskedForAsTheOthers) {
  StatementRun books;
  shop_books().write_into(books.folder.path());
  std::filesystem::create_directory(books.folder / "YEAR-1985");
  struct Case {
    std::vector<std::string> words;
    BooksExit exit;
    const char* out;
    const char* err;
  };
  // Sales fall into months 2 and 3 of the table and the other months print 0.00. The last case
  // alone is to write p.html, so it must stay last: the checks after the loop read the pack of
  // cycle 2.
  const Case cases[] = {
      {{"income", "--months", "--csv"},
       BooksExit::kDone,
       "account,name,section,1,2,3,4,5,6,7,8,9,10,11,12,total\r\n"
       "2001,Sales,income,0.00,50.00,30.25,0.00,0.00,0.00,0.00,0.00,0.00,"
       "0.00,0.00,0.00,80.25\r\n",
       ""},
      {{"income", "--months"}, BooksExit::kDone, "Cycles 1 to 12\n", ""},
      {{"income", "--months", "--cycle", "3"},
       BooksExit::kUsage,
       "",
       "no --cycle"},
      {{"balance", "--months"}, BooksExit::kUsage, "", "--months"},
      {{"pack"}, BooksExit::kUsage, "", "pack needs -o FILE.html"},
      {{"pack", "-o"}, BooksExit::kUsage, "", "-o needs a file"},
      {{"pack", "--csv", "-o", "p.html"}, BooksExit::kUsage, "", "--csv"},
      {{"pack", "--cycle", "0", "-o", "p.html"},
       BooksExit::kUsage,
       "",
       "1 to 12"},
      {{"pack", "-o", "tallix.key"},
       BooksExit::kUsage,
       "",
       "-o tallix.key: that is the name of a file of the books; nothing "
       "written"},
      {{"pack", "-o", "YEAR-1985/p.html"},
       BooksExit::kUsage,
       "",
       "inside the folder of a closed year"},
      {{"pack", "-o", "nowhere/p.html"},
       BooksExit::kOutputFailed,
       "",
       "p.html"},
      {{"pack", "--cycle=2", "-o", "p.html"}, BooksExit::kDone, "", ""},
  };
  for (const Case& c : cases) {
    std::string words;
    for (const std::string& word : c.words) words += word + " ";
    EXPECT_EQ(books.run(c.words), c.exit) << words;
    EXPECT_NE(books.out.text().find(c.out), std::string::npos)
        << words << "\n"
        << books.out.text();
    EXPECT_NE(books.err.text().find(c.err), std::string::npos)
        << words << "\n"
        << books.err.text();
  }
  EXPECT_FALSE(std::filesystem::exists(books.folder / "YEAR-1985" / "p.html"));
  // The pack of cycle 2: its owner's only, the budget of cycle 2 in it.
  const std::filesystem::path pack = books.folder / "p.html";
  ASSERT_TRUE(std::filesystem::exists(pack));
  // The mode is compared exactly, so a bit for the group or for others fails as surely as a
  // missing one for the owner.
  EXPECT_EQ(
      std::filesystem::status(pack).permissions() & std::filesystem::perms::all,
      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  const std::vector<std::uint8_t> bytes = file_bytes(pack);
  const std::string html(bytes.begin(), bytes.end());
  EXPECT_NE(html.find("Cycle 2 - February"), std::string::npos);
  // Nothing was sold in cycle 1, so the cycle and the year to date both show 50.00; the 30.25 of
  // cycle 3 must not be counted yet.
  EXPECT_NE(html.find("<td>2001</td><td>Sales</td><td>income</td>"
                      "<td class=\"n\">50.00</td><td class=\"n\">50.00</td>"),
            std::string::npos);
  EXPECT_NE(html.find("<td class=\"n\">40.00</td>"), std::string::npos);
}

}  // namespace
}  // namespace tallix::testing
