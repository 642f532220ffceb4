// A statement's finish killed at each of its writes: the statement is
// finished whole, or not at all and its sides are still cleared for the
// next try.

#include <gtest/gtest.h>

#include "book_screens/audited_program.hpp"
#include "books/audit_trail.hpp"
#include "books/reconciliation_files.hpp"
#include "common/files/sha256.hpp"
#include "figures/checks/reconciliation_check.hpp"
#include "figures/model/figures.hpp"
#include "figures/model/reconciliation.hpp"
#include "programs/periods_books.hpp"
#include "reconcile/reconcile_program.hpp"
#include "support/crash_harness.hpp"
#include "support/program_run.hpp"
#include "transactions/transactions_program.hpp"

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

// Statement 1 finished with every side, then cheque 101 corrected from 75
// to 70: the cheque stays on it, and the statement is out by the change.
const std::string kOut =
    "Statement 1 of account 101: its reconciled sides make 1040.00, it ends "
    "at 1035.00";

std::size_t transactions_in(Storage& storage) {
  LoadResult loaded = load_books(storage);
  return loaded.books ? Figures(std::move(*loaded.books)).transactions().size()
                      : 0;
}

// The mend of that statement, an adjustment to 3010 under its default
// description, killed at each of its writes, the log's among them: the
// books pass the check but for the statement still out, and a run after
// mends it with one adjustment, whether the stop came before it was stored
// or after it was stored and before its mark.
TEST(ReconcileCrash, AMendKilledAtAnyWriteIsMendedByTheNextRun) {
  for (const bool logged : {false, true}) {
    SCOPED_TRACE(logged ? "through the log" : "without the log");
    const auto program = [logged](ProgramRun run, const char* name) {
      return logged ? ProgramRun(with_audit_log(name, run)) : run;
    };
    const ProgramRun reconcile = program(run_reconcile, "reconcile");
    const auto books_out = [&](const TempFolder& folder) {
      PeriodsFolder(folder.path())
          .write(MasterValues{}, periods_chart(), kJournal);
      PosixStorage storage(folder.path().string());
      run_program_with_keys(storage, "101\r03-31-1986\r1035\rA\rYN\r",
                            reconcile);
      run_program_with_keys(storage, "32\rYY\r70\r\r\r\rN0\rX",
                            program(run_transactions, "transactions"));
    };
    const auto mend = [&](Storage& storage) {
      run_program_with_keys(storage, "101\rY3010\r\r\r\r", reconcile);
    };
    int writes = 0;
    {
      TempFolder folder;
      books_out(folder);
      PosixStorage storage(folder.path().string());
      ASSERT_EQ(problems(storage), std::vector<std::string>{kOut});
      writes = count_writes(storage, mend);
    }
    if (!logged) {
      ASSERT_EQ(writes, 3);  // the adjustment, the count, its mark
    }
    for (int nth = 1; nth <= writes; ++nth) {
      for (const KillPoint point : kKillPoints) {
        SCOPED_TRACE(kill_point_trace(nth, point));
        TempFolder folder;
        books_out(folder);
        PosixStorage storage(folder.path().string());
        ASSERT_TRUE(run_killed_at_write(storage, nth, point, mend).killed);
        const std::size_t stored = transactions_in(storage);
        ASSERT_TRUE(stored == 4U || stored == 5U);
        const std::vector<std::string> found = problems(storage);
        if (found.empty()) {
          EXPECT_EQ(stored, 5U);
          continue;
        }
        EXPECT_EQ(found, std::vector<std::string>{kOut});
        // Not stored: the mend again. Stored without its mark: the
        // adjustment is the side that makes the difference, taken back.
        run_program_with_keys(
            storage, stored == 4U ? "101\rY3010\r\r\r\r" : "101\rY\r\r",
            reconcile);
        EXPECT_EQ(transactions_in(storage), 5U);
        EXPECT_EQ(problems(storage), std::vector<std::string>{});
      }
    }
  }
}

// A correction of the cheque's description after statement 1, killed at
// each of its writes, the log's among them: the side's mark with the
// correction's fingerprint is written before the record, so a stop between
// leaves the side reconciled, its transaction named as changed since, and
// the same correction typed again makes the books whole.
TEST(ReconcileCrash, ACorrectionKilledAtAnyWriteIsWholeOrNamedAndDoneAgain) {
  const std::string kCorrection = "32\rYYCheque 101 (rent)\r\r\r\r\rN0\rX";
  const std::string kChanged =
      "Transaction 2: reconciled on statement 1 of account 101, changed since";
  for (const bool logged : {false, true}) {
    SCOPED_TRACE(logged ? "through the log" : "without the log");
    const auto program = [logged](ProgramRun run, const char* name) {
      return logged ? ProgramRun(with_audit_log(name, run)) : run;
    };
    const ProgramRun transactions = program(run_transactions, "transactions");
    const auto finished = [&](const TempFolder& folder) {
      PeriodsFolder(folder.path())
          .write(MasterValues{}, periods_chart(), kJournal);
      PosixStorage storage(folder.path().string());
      run_program_with_keys(storage, "101\r03-31-1986\r1035\rA\rYN\r",
                            program(run_reconcile, "reconcile"));
    };
    const auto correct = [&](Storage& storage) {
      run_program_with_keys(storage, kCorrection, transactions);
    };
    int writes = 0;
    {
      TempFolder folder;
      finished(folder);
      PosixStorage storage(folder.path().string());
      writes = count_writes(storage, correct);
      EXPECT_EQ(problems(storage), std::vector<std::string>{});
    }
    if (!logged) {
      ASSERT_EQ(writes, 2);  // the mark, then the record
    }
    for (int nth = 1; nth <= writes; ++nth) {
      for (const KillPoint point : kKillPoints) {
        SCOPED_TRACE(kill_point_trace(nth, point));
        TempFolder folder;
        finished(folder);
        PosixStorage storage(folder.path().string());
        ASSERT_TRUE(run_killed_at_write(storage, nth, point, correct).killed);
        std::size_t statements = 0;
        EXPECT_EQ(cash_marks(storage, statements)[1], MarkStatus::kReconciled);
        const std::vector<std::string> found = problems(storage);
        if (found.empty()) continue;
        EXPECT_EQ(found, std::vector<std::string>{kChanged});
        correct(storage);
        EXPECT_EQ(problems(storage), std::vector<std::string>{});
      }
    }
  }
}

}  // namespace
}  // namespace tallix::testing
