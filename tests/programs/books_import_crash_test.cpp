// The real import killed at each of its writes: the books then count all of
// its rows or none of them, and the same command run again leaves them
// holding the whole file once.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "books/reconciliation_files.hpp"
#include "support/crash_harness.hpp"
#include "support/import_books.hpp"
#include "support/recording_storage.hpp"

namespace tallix::testing {
namespace {

// The command on the storage the harness hands it, which passes every
// write on to the books' folder.
std::function<void(Storage&)> import_on(ImportRun& books) {
  return [&books](Storage& storage) {
    StringSink out;
    StringSink err;
    BooksCommandWorld world{
        [&](const std::string& name) -> std::unique_ptr<Storage> {
          if (name == ".") return std::make_unique<RecordingStorage>(storage);
          return std::make_unique<PosixStorage>(
              (books.folder.path() / name).string());
        },
        out, err, CalendarDate{2026, 12, 22},
        // The folder itself and the CSV and rules files, as typed.
        [&](const std::string& name) -> std::unique_ptr<Storage> {
          return std::make_unique<PosixStorage>(
              (books.folder.path() / name).string(), NameMatching::kExact);
        },
        "2026-12-25T10:00:00Z",
        [&](const std::string&) {
          return std::make_unique<BooksLock>(books.folder.path().string());
        }};
    const BooksExit exit = run_books_command(
        {"import", "bank.csv", "--rules", "bank.rules", "--year", "2026"},
        world);
    if (exit != BooksExit::kDone) std::_Exit(static_cast<int>(exit));
  };
}

TEST(BooksImportCrash, KilledAtAnyWriteTheBooksHoldAllOfItOrNone) {
  FiguresBooks books_before = import_chart();
  books_before.journal = {{"Opening", " 3", "5", "03-01-2026", "110", "2010"}};
  const std::string csv =
      "2026-03-05,Grocer,-12.50\n2026-03-06,Refund,4\n2026-03-07,Rent,-500\n";
  const std::string rules =
      "fields date, description, amount\naccount1 110\naccount2 3020\n"
      "if rent\n  account2 3010\n";
  const std::vector<std::string> imported = {
      stored("Grocer", " 3", "12.50", "03-05-2026", "3020", "110"),
      stored("Refund", " 3", "4", "03-06-2026", "110", "3020"),
      stored("Rent", " 3", "500", "03-07-2026", "3010", "110")};

  int writes = 0;
  {
    ImportRun books(books_before);
    books.put("bank.csv", csv);
    books.put("bank.rules", rules);
    PosixStorage storage(books.folder.path().string());
    writes = count_writes(storage, import_on(books));
  }
  // The import log's line, the audit log's entries for the save, the three
  // records (one write: each follows on from the one before), the master
  // record with the new count, then the audit log's entries for the marks
  // and the marks of the rows' bank sides (one write).
  ASSERT_EQ(writes, 6);

  for (int nth = 1; nth <= writes; ++nth) {
    for (const KillPoint point : kKillPoints) {
      SCOPED_TRACE(kill_point_trace(nth, point));
      ImportRun books(books_before);
      books.put("bank.csv", csv);
      books.put("bank.rules", rules);
      PosixStorage storage(books.folder.path().string());
      ASSERT_TRUE(
          run_killed_at_write(storage, nth, point, import_on(books)).killed);
      const bool counted =
          nth > 4 || (nth == 4 && point == KillPoint::kAfterWrite);
      EXPECT_EQ(books.count(), counted ? " 4   " : " 1   ");
      if (counted) {
        EXPECT_EQ(books.records_from(2), imported);
      }

      // An import that was counted can always be undone; one that was not
      // is no import at all, whether its log line came or not.
      const bool logged = nth > 1 || point == KillPoint::kAfterWrite;
      EXPECT_EQ(books.run({"import", "--undo"}),
                logged ? BooksExit::kDone : BooksExit::kProblems)
          << books.err.text();
      if (logged) {
        EXPECT_NE(books.out.text().find(counted ? "Undone: " : "Not in the "),
                  std::string::npos)
            << books.out.text();
      }
      EXPECT_EQ(books.count(), " 1   ");

      // The command again: the whole file, once.
      ASSERT_EQ(books.import(csv, rules), BooksExit::kDone) << books.err.text();
      EXPECT_EQ(books.count(), " 4   ");
      EXPECT_EQ(books.records_from(2), imported);
      EXPECT_NE(books.out.text().find("3 to import, 0 already"),
                std::string::npos);
      // Every row's bank side cleared, found on file or stored.
      const ReconciliationOnFile file = read_reconciliation(storage, "  ");
      ASSERT_EQ(file.marks.size(), 3U);
      for (const ReconcileMark& mark : file.marks) {
        EXPECT_EQ(mark.account, "110");
        EXPECT_EQ(mark.status, MarkStatus::kCleared);
      }
    }
  }
}

// An import whose rows are all on file writes only its log line and its
// marks: killed at any write, its undo takes back whatever marks it made,
// and the command again clears every row.
TEST(BooksImportCrash, AnImportThatOnlyMarksIsUndoneWhereverItStopped) {
  FiguresBooks books_before = import_chart();
  books_before.journal = {
      {"Grocer", " 3", "12.50", "03-05-2026", "3020", "110"},
      {"Refund", " 3", "4", "03-06-2026", "110", "3020"}};
  const std::string csv = "2026-03-05,Grocer,-12.50\n2026-03-06,Refund,4\n";
  const std::string rules =
      "fields date, description, amount\naccount1 110\naccount2 3020\n";
  int writes = 0;
  {
    ImportRun books(books_before);
    books.put("bank.csv", csv);
    books.put("bank.rules", rules);
    PosixStorage storage(books.folder.path().string());
    writes = count_writes(storage, import_on(books));
  }
  // The import log's line, then the marks with their audit log entries.
  ASSERT_GE(writes, 3);
  for (int nth = 1; nth <= writes; ++nth) {
    for (const KillPoint point : kKillPoints) {
      SCOPED_TRACE(kill_point_trace(nth, point));
      ImportRun books(books_before);
      books.put("bank.csv", csv);
      books.put("bank.rules", rules);
      PosixStorage storage(books.folder.path().string());
      ASSERT_TRUE(
          run_killed_at_write(storage, nth, point, import_on(books)).killed);
      const bool logged = nth > 1 || point == KillPoint::kAfterWrite;
      EXPECT_EQ(books.run({"import", "--undo"}),
                logged ? BooksExit::kDone : BooksExit::kProblems)
          << books.err.text();
      for (const ReconcileMark& mark :
           read_reconciliation(storage, "  ").marks) {
        EXPECT_EQ(mark.status, MarkStatus::kUncleared) << mark.transaction;
      }
      EXPECT_EQ(books.count(), " 2   ");

      ASSERT_EQ(books.import(csv, rules), BooksExit::kDone) << books.err.text();
      const ReconciliationOnFile file = read_reconciliation(storage, "  ");
      ASSERT_EQ(file.marks.size(), 2U);
      for (const ReconcileMark& mark : file.marks) {
        EXPECT_EQ(mark.status, MarkStatus::kCleared);
      }
    }
  }
}

}  // namespace
}  // namespace tallix::testing
