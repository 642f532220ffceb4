// The reconcile program on the scripted console: the account and the
// statement asked, the list cleared against the statement, the finish, the
// report, the marks kept for next time, the search and the adjustment.

#include "reconcile/reconcile_program.hpp"

#include <gtest/gtest.h>

#include "books/reconciliation_files.hpp"
#include "programs/periods_books.hpp"

namespace tallix::testing {
namespace {

TransactionValues entry(std::string description, std::string amount,
                        std::string date, std::string plus, std::string minus) {
  return TransactionValues{std::move(description), " 3",
                           std::move(amount),      std::move(date),
                           std::move(plus),        std::move(minus)};
}

// Cash (101) opens at 1000: a deposit, two cheques and a loan payment in
// March, a deposit in April; the loan (1010, a liability) opens at 400.
std::vector<TransactionValues> bank_journal() {
  return {entry("Deposit", "200", "03-02-1986", "101", "2010"),
          entry("Cheque 101", "75", "03-03-1986", "3010", "101"),
          entry("Cheque 102", "40", "03-20-1986", "3010", "101"),
          entry("Late deposit", "30", "04-10-1986", "101", "2010"),
          entry("Loan payment", "50", "03-25-1986", "1010", "101")};
}

class ReconcileTest : public ::testing::Test {
 protected:
  ReconcileTest() {
    MasterValues master;
    books.write(master, periods_chart(), bank_journal());
  }
  RunResult run() { return run_reconcile(fixture.context); }
  void type(std::string_view keys) { fixture.terminal.type(keys); }
  void press(key::Scan scan) { fixture.terminal.press(KeyResult(scan)); }
  int beeps() const { return fixture.terminal.beeps(); }
  std::string row(int n) const { return fixture.row(n); }
  ReconciliationOnFile on_file() {
    return read_reconciliation(fixture.storage, "B:");
  }
  // The screen shown just before the key `keys_left` keys from the end.
  const Screen& shown(std::size_t back) const {
    const auto& screens = fixture.terminal.presented();
    return screens[screens.size() - 1 - back];
  }

  ProgramFixture fixture;
  PeriodsFolder books{fixture.folder.path()};
};

TEST_F(ReconcileTest, OnlyAnAssetOrLiabilityOnFileIsReconciled) {
  // Income, a deleted account, a title, no such account: four beeps; then
  // cash, and its opening balance before the first statement.
  type("2010\r150\r100\r999\r101\r");
  EXPECT_THROW(run(), ScriptEnded);
  EXPECT_EQ(beeps(), 4);
  EXPECT_TRUE(
      row(10).starts_with(std::string(17, ' ') + "│ Statement ending date - "));
  EXPECT_EQ(row(13), std::string(19, ' ') + "Account 101  CASH");
  EXPECT_EQ(row(14),
            std::string(19, ' ') + "No statement yet: opening balance 1000.00");
}

TEST_F(ReconcileTest, EmptyOrZeroGoesBackToTheMainMenu) {
  for (const char* keys : {"\r", "0\r", "101\r\r"}) {
    SCOPED_TRACE(keys);
    ProgramFixture again;
    PeriodsFolder(again.folder.path())
        .write(MasterValues{}, periods_chart(), bank_journal());
    again.terminal.type(keys);
    if (std::string(keys) == "101\r\r") again.terminal.type("\r");
    const RunResult result = run_reconcile(again.context);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->program, "tallix.exe");
    EXPECT_EQ(again.terminal.beeps(), 0);
    EXPECT_FALSE(std::filesystem::exists(again.folder / "B" / "TLmark.DAT"));
  }
}

TEST_F(ReconcileTest, TheListClearedToADifferenceOfZeroFinishesTheStatement) {
  // A date that is none and a balance that is no plain decimal are refused.
  type("101\r13-01-1986\r03-31-1986\rabc\r1085\r");
  EXPECT_THROW(run(), ScriptEnded);
  EXPECT_EQ(beeps(), 2);
  EXPECT_EQ(row(1), "Reconcile 101  CASH   statement 1 ending 03-31-1986");
  EXPECT_EQ(row(2),
            "   No. Date       Description               Deposit      "
            "Payment  Mark");
  // In date order, the April deposit left out.
  EXPECT_EQ(row(3), ">    1 03-02-1986 Deposit                    200.00");
  EXPECT_EQ(row(4),
            "     2 03-03-1986 Cheque 101                               75.00");
  EXPECT_EQ(row(5).substr(0, 32), "     3 03-20-1986 Cheque 102    ");
  EXPECT_EQ(row(6).substr(0, 32), "     5 03-25-1986 Loan payment  ");
  EXPECT_EQ(row(7), "");
  EXPECT_EQ(row(19),
            " Opening balance          1000.00        Cleared deposits         "
            "   0.00");
  EXPECT_EQ(row(21),
            " Statement balance        1085.00        Difference               "
            "  85.00");

  ProgramFixture second;
  PeriodsFolder(second.folder.path())
      .write(MasterValues{}, periods_chart(), bank_journal());
  second.terminal.type("101\r03-31-1986\r1085\r Z");
  second.terminal.press(KeyResult(key::Scan::Down));
  second.terminal.type(" ");
  second.terminal.press(KeyResult(key::Scan::Down));
  second.terminal.type(" \rYYP\r");
  const RunResult result = run_reconcile(second.context);
  ASSERT_TRUE(result.has_value());
  // (Z is no key of the list: one beep)
  EXPECT_EQ(second.terminal.beeps(), 1);

  const ReconciliationOnFile file = read_reconciliation(second.storage, "B:");
  ASSERT_EQ(file.statements.size(), 1U);
  EXPECT_EQ(file.statements[0],
            (BankStatement{"101", 1, "03-31-1986", "1000.00", "1085.00", 3}));
  ASSERT_EQ(file.marks.size(), 3U);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(file.marks[i].transaction, static_cast<int>(i) + 1);
    EXPECT_EQ(file.marks[i].status, MarkStatus::kReconciled);
    EXPECT_EQ(file.marks[i].statement, 1);
  }
  EXPECT_EQ(file.marks[0].side, TransactionSide::kPlus);
  EXPECT_EQ(file.marks[1].side, TransactionSide::kMinus);
  EXPECT_EQ(
      std::filesystem::status(second.folder / "B" / "TLstmt.DAT").permissions(),
      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  ASSERT_EQ(second.printer.listings.size(), 1U);
  const std::string printed(second.printer.listings[0].begin(),
                            second.printer.listings[0].end());
  const std::string expected =
      "\fRECONCILIATION OF ACCOUNT 101  CASH\r\n"
      "Statement 1 ending 03-31-1986\r\n"
      "\r\n"
      "Statement ending balance                                               "
      "1085.00\r\n"
      "Plus deposits in transit\r\n"
      "    Total                                                               "
      "  0.00\r\n"
      "Less outstanding payments\r\n"
      "        5  03-25-1986  Loan payment                                     "
      " 50.00\r\n"
      "    Total                                                               "
      " 50.00\r\n"
      "Adjusted statement balance                                             "
      "1035.00\r\n"
      "Book balance at 03-31-1986                                             "
      "1035.00\r\n"
      "The statement agrees with the books.\r\n";
  EXPECT_EQ(printed, expected);
}

TEST_F(ReconcileTest,
       EscKeepsTheClearedMarksAndTheNextStatementStartsFromTheLast) {
  type("101\r03-31-1986\r1085\r \x1b\r");
  ASSERT_TRUE(run().has_value());
  ReconciliationOnFile file = on_file();
  ASSERT_EQ(file.marks.size(), 1U);
  EXPECT_EQ(file.marks[0].status, MarkStatus::kCleared);
  EXPECT_TRUE(file.statements.empty());

  // Cleared still; A clears the rest dated by the end: 1085 - 50 makes 0
  // only with the loan payment left out, so it is cleared off again.
  ProgramFixture again;
  again.storage = PosixStorage{fixture.folder.path().string()};
  ProgramContext context{again.console, fixture.storage, again.printer};
  again.terminal.type("101\r03-31-1986\r1085\rA");
  for (int i = 0; i < 3; ++i) again.terminal.press(KeyResult(key::Scan::Down));
  again.terminal.type(" \rYN");
  // The second statement: the reconciled sides are gone from the list.
  again.terminal.type("101\r03-31-1986\r04-30-1986\r1065\r");
  EXPECT_THROW(run_reconcile(context), ScriptEnded);
  EXPECT_EQ(again.terminal.beeps(), 1);  // the date of the last statement
  EXPECT_EQ(again.row(1),
            "Reconcile 101  CASH   statement 2 ending 04-30-1986");
  EXPECT_EQ(again.row(3).substr(0, 40),
            ">    5 03-25-1986 Loan payment          ");
  EXPECT_EQ(again.row(4).substr(0, 40),
            "     4 04-10-1986 Late deposit          ");
  EXPECT_EQ(again.row(5), "");
  EXPECT_EQ(again.row(19).substr(0, 33), " Opening balance          1085.00");
}

TEST_F(ReconcileTest, FindClearsTheOneSetThatMakesTheDifference) {
  type("101\r03-31-1986\r1085\r ");
  press(key::Scan::Down);
  type(" f");
  EXPECT_THROW(run(), ScriptEnded);
  EXPECT_EQ(row(22),
            "Found, cleared 3; tried sides, pairs, threes of 2 uncleared");
  EXPECT_EQ(row(5).substr(0, 2), "> ");
  EXPECT_EQ(row(5).back(), 'C');
  EXPECT_EQ(row(21).substr(41), "Difference                  0.00");

  ProgramFixture none;
  PeriodsFolder(none.folder.path())
      .write(MasterValues{}, periods_chart(), bank_journal());
  none.terminal.type("101\r03-31-1986\r1\rF");
  EXPECT_THROW(run_reconcile(none.context), ScriptEnded);
  EXPECT_EQ(none.row(22),
            "None fits; tried sides, pairs, threes of 4 uncleared");
}

TEST_F(ReconcileTest, ADifferenceIsRefusedAndAnAdjustmentMakesItUp) {
  // The bank's balance is 2.50 below: the adjustment lowers cash, the rent
  // account taking the other side.
  type("101\r03-31-1986\r1032.50\rA\rY150\r101\r3010\rBank charge\r");
  EXPECT_THROW(run(), ScriptEnded);
  // The refusal, a deleted account and the account reconciled itself.
  EXPECT_EQ(beeps(), 3);
  EXPECT_EQ(books.transaction_count(), " 6   ");
  EXPECT_EQ(books.journal_record(6),
            "Bank charge          3 2.50      03-31-19863010101 ");
  EXPECT_EQ(row(21).substr(41), "Difference                  0.00");
  EXPECT_EQ(row(7).substr(0, 40), "     6 03-31-1986 Bank charge           ");
  EXPECT_EQ(row(7).back(), 'C');
  const ReconciliationOnFile file = on_file();
  EXPECT_EQ(file.marks.size(), 5U);
}

TEST_F(ReconcileTest, ALiabilityReadsChargesAndPaymentsOnItsCreditSide) {
  type("1010\r03-31-1986\r350\r \r");
  EXPECT_THROW(run(), ScriptEnded);
  EXPECT_EQ(row(2).substr(0, 56),
            "   No. Date       Description                Charge     ");
  EXPECT_EQ(row(19),
            " Opening balance           400.00        Cleared charges          "
            "   0.00");
  EXPECT_EQ(row(20),
            " Cleared balance           350.00        Cleared payments         "
            "  50.00");
  EXPECT_EQ(row(22), "Finish statement 1 of account 1010 (Y/N) -");
}

TEST_F(ReconcileTest, TheFirstStatementCanOpenWithItemsTheBankHadOutstanding) {
  // A cheque written before the books began, not yet at the bank: the
  // bank's opening balance is 25 above the books'.
  type("101\r03-31-1986\r1085\rI03-01-1986\rCheque 99\r-25\r");
  EXPECT_THROW(run(), ScriptEnded);
  EXPECT_EQ(row(3),
            ">  b/f 03-01-1986 Cheque 99                                25.00");
  EXPECT_EQ(row(19).substr(0, 33), " Opening balance          1025.00");
  const ReconciliationOnFile file = on_file();
  ASSERT_EQ(file.items.size(), 1U);
  EXPECT_EQ(file.items[0],
            (BroughtForward{"101", "03-01-1986", "Cheque 99", "-25.00", 0, 0,
                            MarkStatus::kUncleared, 0}));

  // The search names the item as the list does, not by a transaction.
  ProgramFixture found;
  ProgramContext found_context{found.console, fixture.storage, found.printer};
  found.terminal.type("101\r03-31-1986\r1000\rf");
  EXPECT_THROW(run_reconcile(found_context), ScriptEnded);
  EXPECT_EQ(found.row(22),
            "Found, cleared b/f; tried sides, pairs, threes of 5 uncleared");
  EXPECT_EQ(found.row(3).back(), 'C');

  // Cleared with the March sides, it is reconciled on the first statement.
  ProgramFixture again;
  ProgramContext context{again.console, fixture.storage, again.printer};
  again.terminal.type("101\r03-31-1986\r1035\rA\rYN\r");
  ASSERT_TRUE(run_reconcile(context).has_value());
  const ReconciliationOnFile finished = on_file();
  ASSERT_EQ(finished.statements.size(), 1U);
  EXPECT_EQ(finished.statements[0].opening, "1025.00");
  EXPECT_EQ(finished.items[0].status, MarkStatus::kReconciled);
  // A second statement takes no more items: I beeps.
  ProgramFixture later;
  ProgramContext later_context{later.console, fixture.storage, later.printer};
  later.terminal.type("101\r04-30-1986\r1065\rI");
  EXPECT_THROW(run_reconcile(later_context), ScriptEnded);
  EXPECT_EQ(later.terminal.beeps(), 1);
}

}  // namespace
}  // namespace tallix::testing
