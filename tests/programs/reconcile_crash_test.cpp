// A statement's finish killed at each of its writes: the statement is
// finished whole, or not at all and its sides are still cleared for the
// next try.

#include <gtest/gtest.h>

#include "book_screens/audited_program.hpp"
#include "books/audit_trail.hpp"
#include "books/reconciliation_files.hpp"
#include "common/files/sha256.hpp"
#include "figures/figures.hpp"
#include "figures/reconciliation.hpp"
#include "figures/reconciliation_check.hpp"
#include "programs/periods_books.hpp"
#include "reconcile/reconcile_program.hpp"
#include "support/crash_harness.hpp"
#include "support/program_run.hpp"

namespace tallix::testing {
namespace {

const std::vector<TransactionValues> kJournal = {
    {"Deposit", " 3", "200", "03-02-1986", "101", "2010"},
    {"Cheque 101", " 3", "75", "03-03-1986", "3010", "101"},
    {"Cheque 102", " 3", "40", "03-20-1986", "3010", "101"},
    {"Loan payment", " 3", "50", "03-25-1986", "1010", "101"}};

// The sides of cash as the books read them after the run.
std::vector<MarkStatus> cash_marks(Storage& storage, std::size_t& statements) {
  LoadResult loaded = load_books(storage);
  const Figures figures(std::move(*loaded.books));
  const ReconciliationOnFile file = read_reconciliation(storage, "B:");
  statements = file.statements.size();
  const AccountReconciliation cash =
      account_reconciliation(figures, *figures.look_up("101"), file);
  std::vector<MarkStatus> marks;
  for (const ReconcileSide& side : cash.sides) marks.push_back(side.status);
  return marks;
}

TEST(ReconcileCrash, AFinishKilledAtAnyWriteIsWholeOrNotThere) {
  // Every side cleared, the statement finished, no report.
  const auto run = [](Storage& storage) {
    run_program_with_keys(storage, "101\r03-31-1986\r1035\rA\rYN\r",
                          run_reconcile);
  };
  int writes = 0;
  {
    TempFolder folder;
    PeriodsFolder(folder.path())
        .write(MasterValues{}, periods_chart(), kJournal);
    PosixStorage storage(folder.path().string());
    writes = count_writes(storage, run);
  }
  ASSERT_EQ(writes, 5);  // four marks, then the statement
  for (int nth = 1; nth <= writes; ++nth) {
    for (const KillPoint point : kKillPoints) {
      SCOPED_TRACE(kill_point_trace(nth, point));
      TempFolder folder;
      PeriodsFolder(folder.path())
          .write(MasterValues{}, periods_chart(), kJournal);
      PosixStorage storage(folder.path().string());
      ASSERT_TRUE(run_killed_at_write(storage, nth, point, run).killed);
      const bool finished = nth == writes && point == KillPoint::kAfterWrite;
      std::size_t statements = 0;
      const std::vector<MarkStatus> marks = cash_marks(storage, statements);
      EXPECT_EQ(statements, finished ? 1U : 0U);
      ASSERT_EQ(marks.size(), 4U);
      // A mark written before its statement reads as cleared.
      for (const MarkStatus mark : marks) {
        EXPECT_EQ(mark == MarkStatus::kReconciled, finished);
      }
    }
  }
}

// The problems the check of the books would name: the audit log's, and the
// reconciliation's.
std::vector<std::string> problems(Storage& storage) {
  std::vector<std::string> lines;
  for (const AuditFinding& finding :
       verify_audit_log(storage, [](std::span<const std::uint8_t> bytes) {
         return sha256_hex(bytes);
       })) {
    if (finding.problem) lines.push_back(finding.line);
  }
  LoadResult loaded = load_books(storage);
  if (!loaded.books) return {"the books cannot be read"};
  const Figures figures(std::move(*loaded.books));
  for (std::string& line :
       reconciliation_problems(figures, read_reconciliation(storage, "B:"))) {
    lines.push_back(std::move(line));
  }
  return lines;
}

// The program as its main runs it, every write logged first: killed at any
// of its writes, the log's among them, the books pass the check, the
// statement is finished or not there, and one not there is finished by the
// next run.
TEST(ReconcileCrash, AFinishThroughTheLogKilledAtAnyWritePassesTheCheck) {
  const auto run = [](Storage& storage) {
    run_program_with_keys(storage, "101\r03-31-1986\r1035\rA\rYN\r",
                          with_audit_log("reconcile", run_reconcile));
  };
  int writes = 0;
  {
    TempFolder folder;
    PeriodsFolder(folder.path())
        .write(MasterValues{}, periods_chart(), kJournal);
    PosixStorage storage(folder.path().string());
    writes = count_writes(storage, run);
  }
  // The log's writes beside the marks' (one write: each mark follows on
  // from the one before) and the statement's.
  ASSERT_GT(writes, 2);
  for (int nth = 1; nth <= writes; ++nth) {
    for (const KillPoint point : kKillPoints) {
      SCOPED_TRACE(kill_point_trace(nth, point));
      TempFolder folder;
      PeriodsFolder(folder.path())
          .write(MasterValues{}, periods_chart(), kJournal);
      PosixStorage storage(folder.path().string());
      ASSERT_TRUE(run_killed_at_write(storage, nth, point, run).killed);
      EXPECT_EQ(problems(storage), std::vector<std::string>{});
      std::size_t statements = 0;
      std::vector<MarkStatus> marks = cash_marks(storage, statements);
      ASSERT_LE(statements, 1U);
      ASSERT_EQ(marks.size(), 4U);
      for (const MarkStatus mark : marks) {
        EXPECT_EQ(mark == MarkStatus::kReconciled, statements == 1U);
      }
      if (statements == 0U) {
        run(storage);
        marks = cash_marks(storage, statements);
        EXPECT_EQ(statements, 1U);
        EXPECT_EQ(marks, std::vector<MarkStatus>(4, MarkStatus::kReconciled));
        EXPECT_EQ(problems(storage), std::vector<std::string>{});
      }
    }
  }
}

}  // namespace
}  // namespace tallix::testing
