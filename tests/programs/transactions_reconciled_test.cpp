// A correction of a transaction reconciled on a finished statement asks
// first; a yes drops the side back to uncleared, a no changes nothing.

#include <gtest/gtest.h>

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
  MarkStatus mark_of_rent() {
    const ReconciliationOnFile file =
        read_reconciliation(fixture.storage, "B:");
    return file.marks.at(0).status;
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
  EXPECT_EQ(mark_of_rent(), MarkStatus::kReconciled);
}

TEST_F(ReconciledCorrection, YesDropsTheSideBackToUncleared) {
  type("31\rYY");
  type("Rent\r\r\r\r\r");
  type("N0\rX");
  run();
  EXPECT_TRUE(asked());
  EXPECT_EQ(books.journal_record(1),
            transaction_record(
                {"Rent", " 3", "1250.00", "03-01-1986", "3010", "101"}));
  EXPECT_EQ(mark_of_rent(), MarkStatus::kUncleared);
}

TEST_F(ReconciledCorrection, ATransactionWithNoSideReconciledAsksNothing) {
  type("32\rY\r\r\r\r\rN0\rX");
  run();
  EXPECT_FALSE(asked());
  EXPECT_EQ(beeps(), 1);  // the AJ question beeps as it is asked
}

}  // namespace
}  // namespace tallix::testing
