// A bank's CSV imported, then the account reconciled in a real terminal
// from the main menu: two
// statements, a cheque outstanding on the first that clears on the second,
// the search finding the missing side, an adjustment, and the report
// printed and compared whole with LPT1.PRN.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "book_screens/audited_program.hpp"
#include "books/reconciliation_files.hpp"
#include "common/files/posix_storage.hpp"
#include "e2e/bin_folder.hpp"
#include "e2e/e2e_screens.hpp"
#include "e2e/tmux_session.hpp"
#include "e2e/tool_output.hpp"
#include "programs/periods_books.hpp"
#include "reconcile/reconcile_program.hpp"
#include "support/program_run.hpp"
#include "support/shell_quoted.hpp"

namespace tallix::testing {
namespace {

// One journal transaction: the amount raises the account given as plus and lowers the one given as
// minus, so with 101 as plus a deposit adds to the bank account and with 101 as minus a cheque
// takes from it. The " 3" is the same for all, and stands right after the description in a journal
// record.
TransactionValues entry(std::string description, std::string amount,
                        std::string date, std::string plus, std::string minus) {
  return TransactionValues{std::move(description), " 3",
                           std::move(amount),      std::move(date),
                           std::move(plus),        std::move(minus)};
}

// Account 101 opens at 1000.00 and the whole test is sums on it: 200 in, 75 and 40 out, 30 in,
// then a charge of 2.50 out, which leaves 1112.50. Each wait for a text comes before the next
// keys, so that they reach the prompt they are meant for.
TEST(ReconcileEndToEnd, TwoStatementsAnOutstandingChequeAndTheReport) {
  if (!TmuxSession::tmux_available()) {
    GTEST_SKIP() << "tmux is not installed: the end-to-end tests drive the "
                    "programs in a tmux pane";
  }
  TempFolder data;
  PeriodsFolder books(data.path());
  books.write(MasterValues{}, periods_chart(),
              {entry("Deposit", "200", "03-02-1986", "101", "2010"),
               entry("Cheque 101", "75", "03-03-1986", "3010", "101"),
               entry("Cheque 102", "40", "03-20-1986", "3010", "101"),
               entry("April sale", "30", "04-10-1986", "101", "2010")});
  // The bank's CSV with a balance column: its one row is on file already,
  // and is cleared by the import.
  write_file(data / "bank.csv", bytes_of("1986-03-02,Deposit,200,1200\n"));
  // The row raises 101 by 200 against 2010, as the Deposit entry does, though the bank writes its
  // date year first; that match is why nothing is imported.
  write_file(data / "bank.rules",
             bytes_of("fields date, description, amount, balance\n"
                      "account1 101\naccount2 2010\n"));
  const ToolOutput imported =
      run_tool("cd " + shell_quoted(data.path()) + " && " +
               shell_quoted(kBinFolder / "tallix-books") +
               " import bank.csv --rules bank.rules");
  ASSERT_EQ(imported.status, 0) << imported.text;
  // 1200.00 is the opening 1000.00 plus the deposit just cleared, and equals the balance column of
  // the row.
  EXPECT_NE(imported.text.find("0 to import, 1 already on file\n"
                               "Cleared balance of 101: 1200.00; the "
                               "statement's balance on its newest row: 1200 "
                               "(they agree)\n"),
            std::string::npos)
      << imported.text;
  TmuxSession session(data.path(), {(kBinFolder / "tallix").string()});
  ASSERT_TRUE(session.wait_for_pane(main_menu("ACME WIDGETS")));
  session.type("6");
  ASSERT_TRUE(session.wait_for_text("Account # to reconcile -"));
  session.type("101\r");
  ASSERT_TRUE(
      session.wait_for_text("No statement yet: opening balance 1000.00"));
  session.type("03-31-1986\r");
  ASSERT_TRUE(session.wait_for_text("Statement ending balance -"));
  // The bank has the deposit and the first cheque; the second is still
  // outstanding.
  session.type("1125\r");
  // 1125 less the 1200.00 already cleared by the import. Without that clearing the difference
  // would start at 125.00.
  ASSERT_TRUE(session.wait_for_text("Difference                -75.00"));
  // F finds the cheque the bank took.
  session.type("F");
  // Two sides are uncleared up to 03-31, the cheques of 75 and 40; the April sale is dated after
  // the statement. Clearing transaction 2 alone makes 1200 - 75 = 1125.
  ASSERT_TRUE(session.wait_for_text(
      "Found, cleared 2; tried sides, pairs, threes of 2 uncleared"));
  ASSERT_TRUE(session.wait_for_text("Difference                  0.00"));
  session.send_key("Enter");
  ASSERT_TRUE(
      session.wait_for_text("Finish statement 1 of account 101 (Y/N) -"));
  session.type("Y");
  ASSERT_TRUE(session.wait_for_text("Print the reconciliation report (Y/N) -"));
  session.type("N");

  // The second statement: the cheque outstanding clears, and the bank's
  // charge of 2.50 comes in as an adjustment.
  ASSERT_TRUE(session.wait_for_text("Account # to reconcile -"));
  session.type("101\r");
  ASSERT_TRUE(session.wait_for_text(
      "Last statement 1 of 03-31-1986: ending balance 1125.00"));
  // Date and ending balance are typed ahead in one go; the wait for the difference shows that both
  // were taken. The statement starts from 1125.00, so with nothing cleared the difference is
  // 1112.50 - 1125.00 = -12.50.
  session.type("04-30-1986\r1112.50\r");
  ASSERT_TRUE(session.wait_for_text("Difference                -12.50"));
  // A clears all that is left: the cheque of 40 and the sale of 30 bring 1125.00 to 1115.00, which
  // is 2.50 more than the bank has.
  session.type("A");
  ASSERT_TRUE(session.wait_for_text("Difference                 -2.50"));
  session.send_key("Enter");
  ASSERT_TRUE(session.wait_for_text(
      "The difference is not 0: enter an adjustment (Y/N) -"));
  session.type("Y");
  ASSERT_TRUE(session.wait_for_text("Other account # -"));
  // The charge raises 3010 and lowers 101 by the 2.50 missing, so the cleared sum comes down to
  // 1112.50.
  session.type("3010\r");
  ASSERT_TRUE(session.wait_for_text("Description -"));
  session.type("Bank charge\r");
  ASSERT_TRUE(session.wait_for_text("Difference                  0.00"));
  session.send_key("Enter");
  ASSERT_TRUE(
      session.wait_for_text("Finish statement 2 of account 101 (Y/N) -"));
  session.type("Y");
  ASSERT_TRUE(session.wait_for_text("Print the reconciliation report (Y/N) -"));
  session.type("Y");
  ASSERT_TRUE(session.wait_for_text("To (S)creen or (P)rinter -"));
  session.type("P");
  ASSERT_TRUE(session.wait_for_text("Account # to reconcile -"));
  session.send_key("Enter");
  ASSERT_TRUE(session.wait_for_pane(main_menu("ACME WIDGETS")));

  // Pads between text and amount to make a row of 78 characters: "    Total" and "0.00" take 13,
  // so 65 blanks go between. Text and amount together must not exceed 78, as the subtraction is
  // unsigned.
  const auto line = [](std::string text, const std::string& amount) {
    text.append(78 - text.size() - amount.size(), ' ');
    return text + amount + "\r\n";
  };
  const std::string expected =
      "\fRECONCILIATION OF ACCOUNT 101  CASH\r\n"
      "Statement 2 ending 04-30-1986\r\n"
      "\r\n" +
      line("Statement ending balance", "1112.50") +
      "Plus deposits in transit\r\n" + line("    Total", "0.00") +
      "Less outstanding payments\r\n" + line("    Total", "0.00") +
      line("Adjusted statement balance", "1112.50") +
      line("Book balance at 04-30-1986", "1112.50") +
      "The statement agrees with the books.\r\n";
  // The whole file is compared, so it also shows that the N after the first statement printed
  // nothing.
  EXPECT_EQ(books.text_of("LPT1.PRN"), expected);

  PosixStorage storage(data.path().string());
  const ReconciliationOnFile file = read_reconciliation(storage, "B:");
  ASSERT_EQ(file.statements.size(), 2U);
  EXPECT_EQ(file.statements[1],
            (BankStatement{"101", 2, "04-30-1986", "1125.00", "1112.50", 3}));
  // One mark for the 101 side of each transaction: the four written at the start and the
  // adjustment.
  EXPECT_EQ(file.marks.size(), 5U);
  for (const ReconcileMark& mark : file.marks) {
    EXPECT_EQ(mark.status, MarkStatus::kReconciled);
  }
  EXPECT_EQ(books.transaction_count(), " 5   ");
}

// A statement finished, then the amount of one of its cheques corrected in
// the transaction program: the cheque stays on the statement, and the check
// names the statement out by the change for good, until the reconcile
// program, given the account, names it too and the adjustment offered for
// the change mends it.
TEST(ReconcileEndToEnd, AStatementACorrectionPutOutIsMendedByAnAdjustment) {
  if (!TmuxSession::tmux_available()) {
    GTEST_SKIP() << "tmux is not installed: the end-to-end tests drive the "
                    "programs in a tmux pane";
  }
  TempFolder data;
  PeriodsFolder books(data.path());
  books.write(MasterValues{}, periods_chart(),
              {entry("Deposit", "200", "03-02-1986", "101", "2010"),
               entry("Cheque 101", "75", "03-03-1986", "3010", "101"),
               entry("Cheque 102", "40", "03-20-1986", "3010", "101")});
  {
    // The first statement is finished in this process, without a terminal. A clears all three
    // entries, 1000 + 200 - 75 - 40 = 1085, so the difference is 0 and Y finishes it; N declines
    // the report and the last Enter leaves the program. The block ends this storage before the
    // real programs open the folder.
    PosixStorage storage(data.path().string());
    run_program_with_keys(storage, "101\r03-31-1986\r1085\rA\rYN\r",
                          with_audit_log("reconcile", run_reconcile));
  }
  // Run after each stage on the same folder: status 1 as long as the statement is out, 0 once it
  // is mended.
  const auto check = [&data] {
    return run_tool(shell_quoted(kBinFolder / "tallix-books") + " -C " +
                    shell_quoted(data.path()) + " check");
  };
  // With the cheque corrected from 75 to 70 the sides make 1000 + 200 - 70 - 40 = 1090.00, while
  // the statement keeps the ending balance it was finished with.
  const std::string named =
      "Statement 1 of account 101: its reconciled sides make 1090.00, it "
      "ends at 1085.00\n";

  TmuxSession session(data.path(), {(kBinFolder / "tallix").string()});
  ASSERT_TRUE(session.wait_for_pane(main_menu("ACME WIDGETS")));
  session.type("3");
  ASSERT_TRUE(session.wait_for_pane(transactions_menu("ACME WIDGETS")));
  session.type("3");
  ASSERT_TRUE(session.wait_for_text("Enter the Transaction # (0 to end) - ? "));
  session.type("2");
  session.send_key("Enter");
  ASSERT_TRUE(session.wait_for_row(22, " Correct One (Y/N) -"));
  session.type("Y");
  ASSERT_TRUE(session.wait_for_text(
      "Transaction 2 is reconciled on statement 1 of account 101: change it "
      "(Y/N) -"));
  session.type("Y");
  ASSERT_TRUE(session.wait_for_cursor({4, 10}));
  // Enter keeps the description. Of the four Enters after the new amount, the first ends the
  // amount and the others keep the date and both accounts.
  session.send_key("Enter");
  session.type("70");
  for (int field = 0; field < 4; ++field) session.send_key("Enter");
  ASSERT_TRUE(session.wait_for_text("Is this an AJ Transaction (Y/N) -"));
  session.type("N");
  ASSERT_TRUE(session.wait_for_text("Enter the Transaction # (0 to end) - ? "));
  session.type("0");
  session.send_key("Enter");
  ASSERT_TRUE(session.wait_for_pane(transactions_menu("ACME WIDGETS")));
  session.type("X");
  ASSERT_TRUE(session.wait_for_pane(main_menu("ACME WIDGETS")));
  ToolOutput checked = check();
  EXPECT_EQ(checked.status, 1) << checked.text;
  EXPECT_NE(checked.text.find(named), std::string::npos) << checked.text;

  // N first: nothing written, the check names it still.
  session.type("6");
  ASSERT_TRUE(session.wait_for_text("Account # to reconcile -"));
  session.type("101\r");
  ASSERT_TRUE(session.wait_for_text(
      "Statement 1 of account 101 ending 03-31-1986 disagrees"));
  // The ending 1085.00 less the 1090.00 the sides now make.
  ASSERT_TRUE(
      session.wait_for_text("Difference                         -5.00"));
  // N goes on to the date of a next statement; an empty date returns to the account prompt with no
  // statement begun.
  session.type("N");
  ASSERT_TRUE(session.wait_for_text("Statement ending date -"));
  session.send_key("Enter");
  ASSERT_TRUE(session.wait_for_text("Account # to reconcile -"));
  checked = check();
  EXPECT_EQ(checked.status, 1) << checked.text;
  EXPECT_NE(checked.text.find(named), std::string::npos) << checked.text;

  // Then the adjustment, to the rent account under its default
  // description.
  session.type("101\r");
  // The offer comes again for the same account, since the refusal left the books as they were.
  ASSERT_TRUE(session.wait_for_text(
      "The difference is not 0: enter an adjustment (Y/N) -"));
  session.type("Y");
  ASSERT_TRUE(session.wait_for_text("Other account # -"));
  session.type("3010\r");
  ASSERT_TRUE(session.wait_for_text("Description -"));
  session.send_key("Enter");
  // The adjustment mends statement 1 itself: it is still the last one, with its ending balance
  // unchanged.
  ASSERT_TRUE(session.wait_for_text(
      "Last statement 1 of 03-31-1986: ending balance 1085.00"));
  session.send_key("Enter");
  ASSERT_TRUE(session.wait_for_text("Account # to reconcile -"));
  session.send_key("Enter");
  ASSERT_TRUE(session.wait_for_pane(main_menu("ACME WIDGETS")));
  // The fourth record, after the three written at the start. It has the default description, the
  // statement's own ending date and the 5.00 that raises 3010 and lowers 101, bringing 1090.00
  // back to 1085.00.
  EXPECT_EQ(books.journal_record(4),
            "Reconcile adjustment 3 5.00      03-31-19863010101 ");
  checked = check();
  // Status 0 asks for more than the statement being mended: the adjustment must not give the check
  // anything else to report.
  EXPECT_EQ(checked.status, 0) << checked.text;
  EXPECT_EQ(checked.text.find("Statement 1"), std::string::npos)
      << checked.text;
}

}  // namespace
}  // namespace tallix::testing
