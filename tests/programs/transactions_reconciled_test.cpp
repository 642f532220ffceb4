// A correction of a transaction reconciled on a finished statement asks
// first; a no changes nothing. Saved, the side stays reconciled on its
// statement with the correction's fingerprint while its account is kept,
// and drops back to uncleared, still naming the statement, when it is not.

#include <gtest/gtest.h>

#include <filesystem>

#include "books/reconciliation_files.hpp"
#include "programs/transactions_books.hpp"

namespace tallix::testing {
namespace {

const std::vector<TransactionValues> kJournal = {
    {"Office rent", " 3", "1250.00", "03-01-1986", "3010", "101"},
    {"Cash sale", " 3", "75.5", "03-02-1986", "101", "2010"}};

class ReconciledCorrection : public TransactionsTest {
 protected:
  void SetUp() override {
    MasterValues master;
    master.transaction_count = "2";
    master.account_count = "6";
    books.write(master, standard_chart(), kJournal);
    const TransactionValues& rent = kJournal[0];
    ReconciliationFiles(fixture.storage, "B:")
        .finish_statement(
            std::vector<ReconcileMark>{
                {1, TransactionSide::kMinus, "101", MarkStatus::kReconciled, 1,
                 transaction_fingerprint(Transaction{
                     rent.description, rent.cycle, rent.amount, rent.date,
                     rent.plus_account, rent.minus_account})}},
            BankStatement{"101", 1, "03-31-1986", "0", "-1250.00", 3});
  }
  ReconcileMark mark_of_rent() {
    const ReconciliationOnFile file =
        read_reconciliation(fixture.storage, "B:");
    return file.marks.at(0);
  }
  bool asked() const {
    for (const Screen& shown : fixture.terminal.presented()) {
      if (shown.row_text(22).starts_with(
              "Transaction 1 is reconciled on statement 1 of account 101: "
              "change it (Y/N) - ")) {
        return true;
      }
    }
    return false;
  }
};

TEST_F(ReconciledCorrection, NoLeavesTheTransactionAndItsMark) {
  const std::vector<std::uint8_t> before = books.journal_bytes();
  type("31\rYN0\rX");
  run();
  EXPECT_TRUE(asked());
  EXPECT_EQ(books.journal_bytes(), before);
  EXPECT_EQ(mark_of_rent().status, MarkStatus::kReconciled);
}

TransactionValues rent_as(std::string description, std::string amount,
                          std::string plus, std::string minus) {
  return {std::move(description), " 3",
          std::move(amount),      "03-01-1986",
          std::move(plus),        std::move(minus)};
}

TEST_F(ReconciledCorrection, TheSideStaysOnItsStatementWhileItsAccountIsKept) {
  struct Case {
    const char* what;
    const char* fields;  // description, amount, date, plus, minus
    TransactionValues saved;
    MarkStatus status;
  };
  const std::vector<Case> cases = {
      {"the description", "Rent\r\r\r\r\r",
       rent_as("Rent", "1250.00", "3010", "101"), MarkStatus::kReconciled},
      {"nothing", "\r\r\r\r\r",
       rent_as("Office rent", "1250.00", "3010", "101"),
       MarkStatus::kReconciled},
      {"the amount", "\r1200.00\r\r\r\r",
       rent_as("Office rent", "1200.00", "3010", "101"),
       MarkStatus::kReconciled},
      {"the other side's account", "\r\r\r2010\r",
       rent_as("Office rent", "1250.00", "2010", "101"),
       MarkStatus::kReconciled},
      {"the side's account", "\r\r\r\r0201",
       rent_as("Office rent", "1250.00", "3010", "0201"),
       MarkStatus::kUncleared},
      {"the sides swapped", "\r\r\r101\r3010",
       rent_as("Office rent", "1250.00", "101", "3010"),
       MarkStatus::kUncleared},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The books as they were before each correction.
    std::filesystem::remove(fixture.folder.path() / "B" / "TLmark.DAT");
    std::filesystem::remove(fixture.folder.path() / "B" / "TLstmt.DAT");
    SetUp();
    ProgramFixture correction;
    ProgramContext context{correction.console, fixture.storage,
                           correction.printer};
    correction.terminal.type("31\rYY" + std::string(c.fields) + "N0\rX");
    ASSERT_TRUE(run_transactions(context).has_value());
    EXPECT_EQ(books.journal_record(1), transaction_record(c.saved));
    // The side's mark keeps its account and statement either way (taken
    // off, it names the statement it was taken off); its fingerprint is the
    // record's as saved.
    EXPECT_EQ(
        mark_of_rent(),
        (ReconcileMark{
            1, TransactionSide::kMinus, "101", c.status, 1,
            transaction_fingerprint(Transaction{
                c.saved.description, c.saved.cycle, c.saved.amount,
                c.saved.date, c.saved.plus_account, c.saved.minus_account})}));
  }
}

TEST_F(ReconciledCorrection, ATransactionWithNoSideReconciledAsksNothing) {
  type("32\rY\r\r\r\r\rN0\rX");
  run();
  EXPECT_FALSE(asked());
  EXPECT_EQ(beeps(), 1);  // the AJ question beeps as it is asked
}

}  // namespace
}  // namespace tallix::testing
