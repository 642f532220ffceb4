// A finished statement that no longer agrees, since a correction changed the
// amount of a side reconciled on it or moved the side to another account:
// the reconcile program names it and how far it is out, and an adjustment
// reconciled on it makes the books check clean again; N or Esc leaves it as
// it is.

#include <gtest/gtest.h>

#include "books/closed_cycles.hpp"
#include "books/reconciliation_files.hpp"
#include "figures/checks/reconciliation_check.hpp"
#include "figures/model/figures.hpp"
#include "periods/periods_program.hpp"
#include "programs/periods_books.hpp"
#include "programs/transactions_books.hpp"
#include "reconcile/reconcile_program.hpp"
#include "transactions/transactions_program.hpp"

namespace tallix::testing {
namespace {

TransactionValues entry(std::string description, std::string amount,
                        std::string date, std::string plus, std::string minus) {
  return TransactionValues{std::move(description), " 3",
                           std::move(amount),      std::move(date),
                           std::move(plus),        std::move(minus)};
}

// Cash (101) opens at 1000; every side of March is on statement 1, which
// ends at 1035.
std::vector<TransactionValues> bank_journal() {
  return {entry("Deposit", "200", "03-02-1986", "101", "2010"),
          entry("Cheque 101", "75", "03-03-1986", "3010", "101"),
          entry("Cheque 102", "40", "03-20-1986", "3010", "101"),
          entry("Late deposit", "30", "04-10-1986", "101", "2010"),
          entry("Loan payment", "50", "03-25-1986", "1010", "101")};
}

const std::string kNamed =
    "Statement 1 of account 101: its reconciled sides make 1040.00, it ends "
    "at 1035.00";

class ReconcileMendTest : public ::testing::Test {
 protected:
  ReconcileMendTest() {
    books.write(MasterValues{}, periods_chart(), bank_journal());
    // Statement 1 finished, then cheque 101 corrected from 75 to 70: its
    // side stays reconciled, and the statement is out by the change alone.
    run_on_the_books(run_reconcile, "101\r03-31-1986\r1035\rA\rYN\r");
    run_on_the_books(run_transactions, "32\rYY\r70\r\r\r\rN0\rX");
  }

  void run_on_the_books(RunResult (*program)(ProgramContext&),
                        std::string_view keys) {
    ProgramFixture run;
    ProgramContext context{run.console, fixture.storage, run.printer};
    run.terminal.type(keys);
    ASSERT_TRUE(program(context).has_value());
  }
  void type(std::string_view keys) { fixture.terminal.type(keys); }
  std::string row(int n) const { return fixture.row(n); }

  // What the check of the books says of the reconciliation.
  std::vector<std::string> problems() {
    LoadResult loaded = load_books(fixture.storage);
    const Figures figures(std::move(*loaded.books));
    return reconciliation_problems(figures,
                                   read_reconciliation(fixture.storage, "B:"));
  }
  std::vector<std::uint8_t> marks_bytes() const {
    return file_bytes(fixture.folder.path() / "B" / "TLmark.DAT");
  }
  std::vector<std::uint8_t> journal_bytes() const {
    return file_bytes(fixture.folder.path() / "B" / "TLtran.DAT");
  }

  ProgramFixture fixture;
  PeriodsFolder books{fixture.folder.path()};
};

TEST_F(ReconcileMendTest, TheStatementIsNamedAndAnAdjustmentOnItMendsIt) {
  ASSERT_EQ(problems(), std::vector<std::string>{kNamed});
  type("101\r");
  EXPECT_THROW(run_reconcile(fixture.context), ScriptEnded);
  const std::string under(19, ' ');
  EXPECT_TRUE(row(10).starts_with(
      "│ The difference is not 0: enter an adjustment (Y/N) - "));
  EXPECT_TRUE(row(10).ends_with("│"));
  EXPECT_EQ(row(13),
            under + "Statement 1 of account 101 ending 03-31-1986 disagrees");
  EXPECT_EQ(row(14), under + "Its reconciled sides make        1040.00");
  EXPECT_EQ(row(15), under + "It ends at                       1035.00");
  EXPECT_EQ(row(16), under + "Difference                         -5.00");

  // Y, the other account (the account reconciled itself refused), the
  // description left to its default; then the next statement is asked.
  ProgramFixture mend;
  ProgramContext context{mend.console, fixture.storage, mend.printer};
  mend.terminal.type("101\rY101\r3010\r\r");
  EXPECT_THROW(run_reconcile(context), ScriptEnded);
  EXPECT_EQ(mend.terminal.beeps(), 1);
  EXPECT_TRUE(mend.row(10).starts_with(std::string(17, ' ') +
                                       "│ Statement ending date - "));
  EXPECT_EQ(books.transaction_count(), " 6   ");
  EXPECT_EQ(books.journal_record(6),
            "Reconcile adjustment 3 5.00      03-31-19863010101 ");
  const ReconciliationOnFile file = read_reconciliation(fixture.storage, "B:");
  const ReconcileMark& mark = file.marks.back();
  EXPECT_EQ(mark.transaction, 6);
  EXPECT_EQ(mark.side, TransactionSide::kMinus);
  EXPECT_EQ(mark.status, MarkStatus::kReconciled);
  EXPECT_EQ(mark.statement, 1);
  EXPECT_EQ(problems(), std::vector<std::string>{});

  // Mended, the statement is named no more: the account goes straight to
  // the next statement, which opens at statement 1's ending and lists only
  // the late deposit (the corrected cheque is on statement 1, once).
  ProgramFixture next;
  ProgramContext next_context{next.console, fixture.storage, next.printer};
  next.terminal.type("101\r04-30-1986\r1065\r");
  EXPECT_THROW(run_reconcile(next_context), ScriptEnded);
  EXPECT_EQ(next.terminal.beeps(), 0);
  EXPECT_EQ(next.row(1), "Reconcile 101  CASH   statement 2 ending 04-30-1986");
  EXPECT_EQ(next.row(3).substr(0, 40),
            ">    4 04-10-1986 Late deposit          ");
  EXPECT_EQ(next.row(4), "");
  EXPECT_EQ(next.row(19).substr(0, 33), " Opening balance          1035.00");
}

TEST_F(ReconcileMendTest, NoOrEscWritesNothingAndTheCheckStillNamesIt) {
  for (const char* answer : {"N", "n", "\x1b"}) {
    SCOPED_TRACE(answer);
    const std::vector<std::uint8_t> journal = journal_bytes();
    const std::vector<std::uint8_t> marks = marks_bytes();
    ProgramFixture run;
    ProgramContext context{run.console, fixture.storage, run.printer};
    run.terminal.type("101\r" + std::string(answer));
    EXPECT_THROW(run_reconcile(context), ScriptEnded);
    // On to the statement in hand, the last one's ending its opening.
    EXPECT_TRUE(run.row(10).starts_with(std::string(17, ' ') +
                                        "│ Statement ending date - "));
    EXPECT_EQ(run.row(14), std::string(19, ' ') +
                               "Last statement 1 of 03-31-1986: ending "
                               "balance 1035.00");
    EXPECT_EQ(journal_bytes(), journal);
    EXPECT_EQ(marks_bytes(), marks);
    EXPECT_EQ(problems(), std::vector<std::string>{kNamed});
  }
}

TEST_F(ReconcileMendTest, AnAdjustmentLeftWithoutAnAccountWritesNothing) {
  const std::vector<std::uint8_t> journal = journal_bytes();
  type("101\rY\r");
  EXPECT_THROW(run_reconcile(fixture.context), ScriptEnded);
  EXPECT_TRUE(
      row(10).starts_with(std::string(17, ' ') + "│ Statement ending date - "));
  EXPECT_EQ(journal_bytes(), journal);
  EXPECT_EQ(problems(), std::vector<std::string>{kNamed});
}

TEST_F(ReconcileMendTest, AClosedCurrentCycleRefusesTheAdjustment) {
  // Cycle 3 closed while the books still stand in it: no adjustment goes in,
  // neither the mend's nor a finish's.
  write_closed_cycles(fixture.storage, "B:", 3);
  const std::vector<std::uint8_t> journal = journal_bytes();
  type("101\rY");
  EXPECT_THROW(run_reconcile(fixture.context), ScriptEnded);
  EXPECT_EQ(row(13), "** Cycle 3 is closed: reopen it in Periods,");
  EXPECT_EQ(row(14), "or correct it with an entry in cycle 4 **");
  EXPECT_NE(row(10).find("** No adjustment was entered **"), std::string::npos);

  ProgramFixture finish;
  ProgramContext context{finish.console, fixture.storage, finish.printer};
  finish.terminal.type("101\rN04-30-1986\r1\rA\rY");
  EXPECT_THROW(run_reconcile(context), ScriptEnded);
  EXPECT_EQ(finish.row(13), "** Cycle 3 is closed: reopen it in Periods,");
  EXPECT_EQ(journal_bytes(), journal);
  EXPECT_EQ(problems(), std::vector<std::string>{kNamed});
}

TEST(ReconcileMend, ALiabilityIsMendedOnItsCreditSide) {
  // The loan (1010) opens at 400 owed; the payment of 50 and interest of 5
  // are on its statement 1, ending at 355. The payment corrected to 45
  // leaves the statement 5 out the other way: the adjustment lowers what
  // is owed, the loan on the plus side.
  ProgramFixture fixture;
  PeriodsFolder books(fixture.folder.path());
  std::vector<TransactionValues> journal = bank_journal();
  journal.push_back(entry("Loan interest", "5", "03-28-1986", "3010", "1010"));
  books.write(MasterValues{}, periods_chart(), journal);
  for (const auto& [program, keys] :
       std::vector<std::pair<RunResult (*)(ProgramContext&), std::string>>{
           {run_reconcile, "1010\r03-31-1986\r355\rA\rYN\r"},
           {run_transactions, "35\rYY\r45\r\r\r\rN0\rX"}}) {
    ProgramFixture run;
    ProgramContext context{run.console, fixture.storage, run.printer};
    run.terminal.type(keys);
    ASSERT_TRUE(program(context).has_value());
  }
  fixture.terminal.type("1010\rY2010\rLoan statement\r");
  EXPECT_THROW(run_reconcile(fixture.context), ScriptEnded);
  EXPECT_EQ(books.journal_record(7),
            "Loan statement       3 5.00      03-31-198610102010");
  LoadResult loaded = load_books(fixture.storage);
  const Figures figures(std::move(*loaded.books));
  const ReconciliationOnFile file = read_reconciliation(fixture.storage, "B:");
  EXPECT_EQ(reconciliation_problems(figures, file), std::vector<std::string>{});
  EXPECT_EQ(file.marks.back().side, TransactionSide::kPlus);
  EXPECT_EQ(file.marks.back().account, "1010");
}

// The bank journal's books, the programs run on them one after the other
// with their keys, and what the check says of their reconciliation.
struct CashBooks {
  CashBooks() {
    PeriodsFolder(fixture.folder.path())
        .write(MasterValues{}, periods_chart(), bank_journal());
  }
  void run_on_the_books(RunResult (*program)(ProgramContext&),
                        std::string_view keys) {
    ProgramFixture run;
    ProgramContext context{run.console, fixture.storage, run.printer};
    run.terminal.type(keys);
    ASSERT_TRUE(program(context).has_value());
  }
  // Statement 1 of cash finished over every side of March, ending at 1035.
  void finish_march() {
    run_on_the_books(run_reconcile, "101\r03-31-1986\r1035\rA\rYN\r");
  }
  std::vector<std::string> problems() {
    LoadResult loaded = load_books(fixture.storage);
    const Figures figures(std::move(*loaded.books));
    return reconciliation_problems(figures,
                                   read_reconciliation(fixture.storage, "B:"));
  }
  // The reconcile program on cash, up to the question the keys leave open.
  void choose_cash(std::string_view keys = "") {
    fixture.terminal.type("101\r" + std::string(keys));
    EXPECT_THROW(run_reconcile(fixture.context), ScriptEnded);
  }
  bool asks_the_next_statement() const {
    return fixture.row(10).starts_with(std::string(17, ' ') +
                                       "│ Statement ending date - ");
  }

  ProgramFixture fixture;
};

TEST(ReconcileMend, ASideWhoseAccountAndAmountAreKeptStaysOnItsStatement) {
  // The cheque's description, nothing at all, its own account typed again,
  // the other side's account: the statement still agrees, nothing is named.
  for (const char* correction :
       {"32\rYYCheque 101 (rent)\r\r\r\r\rN0\rX", "32\rYY\r\r\r\r\rN0\rX",
        "32\rYY\r\r\r\r101\rN0\rX", "32\rYY\r\r\r1500\rN0\rX"}) {
    SCOPED_TRACE(correction);
    CashBooks books;
    books.finish_march();
    books.run_on_the_books(run_transactions, correction);
    EXPECT_EQ(books.problems(), std::vector<std::string>{});
    books.choose_cash();
    EXPECT_TRUE(books.asks_the_next_statement());
  }
}

TEST(ReconcileMend, AStatementWhoseOnlySideWasMovedAwayIsStillNamed) {
  // Statement 1 holds cheque 101 alone; the cheque is then moved to the
  // loan. No side reconciled on the statement is left on file, yet the
  // check and the mend still add it up, and the mend adjusts the whole
  // cheque. The mark left names no problem of its own.
  CashBooks books;
  const ReconcileMark cheque{
      2,
      TransactionSide::kMinus,
      "101",
      MarkStatus::kReconciled,
      1,
      transaction_fingerprint(
          Transaction{"Cheque 101", " 3", "75", "03-03-1986", "3010", "101"})};
  ReconciliationFiles(books.fixture.storage, "B:")
      .finish_statement(
          std::vector<ReconcileMark>{cheque},
          BankStatement{"101", 1, "03-31-1986", "1000", "925", 3});
  ASSERT_EQ(books.problems(), std::vector<std::string>{});
  books.run_on_the_books(run_transactions, "32\rYY\r\r\r\r1010N0\rX");
  EXPECT_EQ(books.problems(),
            std::vector<std::string>{
                "Statement 1 of account 101: its reconciled sides make "
                "1000.00, it ends at 925.00"});
  books.choose_cash();
  EXPECT_EQ(books.fixture.row(16),
            std::string(19, ' ') + "Difference                        -75.00");
  ProgramFixture mend;
  ProgramContext context{mend.console, books.fixture.storage, mend.printer};
  mend.terminal.type("101\rY3010\r\r");
  EXPECT_THROW(run_reconcile(context), ScriptEnded);
  EXPECT_TRUE(mend.row(10).starts_with(std::string(17, ' ') +
                                       "│ Statement ending date - "));
  EXPECT_EQ(books.problems(), std::vector<std::string>{});
}

TEST(ReconcileMend, ASideMovedAwayAndBackIsOfferedBackToItsStatement) {
  // The cheque moved to the loan and back: its side of cash is uncleared,
  // its mark still naming statement 1, and it makes exactly what the
  // statement is out; Y puts it back, N goes on to the adjustment.
  for (const bool back : {true, false}) {
    SCOPED_TRACE(back);
    CashBooks books;
    books.finish_march();
    books.run_on_the_books(run_transactions, "32\rYY\r\r\r\r1010N0\rX");
    books.run_on_the_books(run_transactions, "32\rY\r\r\r\r101\rN0\rX");
    books.choose_cash(back ? "Y" : "N");
    if (back) {
      EXPECT_EQ(books.problems(), std::vector<std::string>{});
      EXPECT_TRUE(books.asks_the_next_statement());
      continue;
    }
    EXPECT_TRUE(books.fixture.row(10).starts_with(
        "│ The difference is not 0: enter an adjustment (Y/N) - "));
    EXPECT_EQ(books.problems(),
              std::vector<std::string>{
                  "Statement 1 of account 101: its reconciled sides make "
                  "1110.00, it ends at 1035.00"});
  }
  CashBooks books;
  books.finish_march();
  books.run_on_the_books(run_transactions, "32\rYY\r\r\r\r1010N0\rX");
  books.run_on_the_books(run_transactions, "32\rY\r\r\r\r101\rN0\rX");
  books.choose_cash();
  EXPECT_TRUE(books.fixture.row(10).starts_with(
      "│ Transaction 2 makes it: reconcile it on statement 1 (Y/N) - "));
  EXPECT_EQ(
      books.fixture.row(17),
      std::string(19, ' ') + "Transaction 2 03-03-1986 Cheque 101 -75.00");
}

TEST(ReconcileMend, AfterTheYearEndTheClosedYearsStatementsAreToldApart) {
  // March's statement 1 clears every side of cash, then the year is closed:
  // its sides are gone with the closed year's journal and marks, and the
  // statement is named by no mark. In the new year statement 2 holds one
  // cheque, then moved to the loan: the statement is named by the mark the
  // correction left, statement 1 still by none.
  ProgramFixture fixture;
  MasterValues master;
  master.current_cycle = "12";
  std::vector<TransactionValues> march = bank_journal();
  march.erase(march.begin() + 3);  // the late deposit
  PeriodsFolder(fixture.folder.path()).write(master, periods_chart(), march);
  const auto run_on_the_books = [&](RunResult (*program)(ProgramContext&),
                                    std::string_view keys) {
    ProgramFixture run;
    ProgramContext context{run.console, fixture.storage, run.printer};
    run.terminal.type(keys);
    ASSERT_TRUE(program(context).has_value());
  };
  const auto problems = [&] {
    LoadResult loaded = load_books(fixture.storage);
    const Figures figures(std::move(*loaded.books));
    return reconciliation_problems(figures,
                                   read_reconciliation(fixture.storage, "B:"));
  };
  run_on_the_books(run_reconcile, "101\r03-31-1986\r1035\rA\rYN\r");
  run_on_the_books(run_periods, "4\r1500\rYX");
  ASSERT_TRUE(read_reconciliation(fixture.storage, "B:").marks.empty());
  EXPECT_EQ(problems(), std::vector<std::string>{});

  run_on_the_books(
      run_transactions,
      "11\r" +
          transaction_keys("Cheque 201", "60", "01-10-1987", "3010", "101") +
          "\rX");
  run_on_the_books(run_reconcile, "101\r01-31-1987\r975\rA\rYN\r");
  ASSERT_EQ(read_reconciliation(fixture.storage, "B:").statements.size(), 2U);
  EXPECT_EQ(problems(), std::vector<std::string>{});
  run_on_the_books(run_transactions, "31\rYY\r\r\r\r1010N0\rX");
  EXPECT_EQ(problems(),
            std::vector<std::string>{
                "Statement 2 of account 101: its reconciled sides make "
                "1035.00, it ends at 975.00"});
}

}  // namespace
}  // namespace tallix::testing
