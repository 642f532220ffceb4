// An auto-journal transaction killed at each of its writes: a count never
// names a record that was not written, and the transaction and its copy are
// counted together or not at all.

#include <gtest/gtest.h>

#include "programs/transactions_books.hpp"
#include "support/crash_harness.hpp"
#include "support/program_run.hpp"

namespace tallix::testing {
namespace {

TEST(TransactionsCrash, KilledAtAnyWriteCountsOnlyRecordsOnDisk) {
  MasterValues master;
  master.account_count = "6";
  master.transaction_count = "4";
  master.auto_journal_count = "1";
  const std::string saved =
      transaction_record({"Copy", " 3", "7", "03-07-1986", "101", "201"});

  const auto run = [](Storage& storage) {
    std::string keys(1, '5');
    keys += transaction_keys("Copy", "7", "", "101", "201") + "\rX";
    run_program_with_keys(storage, keys, run_transactions);
  };

  int writes = 0;
  {
    TempFolder folder;
    Books(folder.path()).write(master);
    PosixStorage storage(folder.path().string());
    writes = count_writes(storage, run);
  }
  // The journal record, the copy, the master record with both counts.
  ASSERT_EQ(writes, 3);

  for (int nth = 1; nth <= writes; ++nth) {
    for (const KillPoint point : kKillPoints) {
      SCOPED_TRACE(kill_point_trace(nth, point));
      TempFolder folder;
      Books books(folder.path());
      books.write(master);
      PosixStorage storage(folder.path().string());
      ASSERT_TRUE(run_killed_at_write(storage, nth, point, run).killed);

      const int done = point == KillPoint::kAfterWrite ? nth : nth - 1;
      EXPECT_EQ(books.transaction_count(), done >= 3 ? " 5   " : " 4   ");
      EXPECT_EQ(books.auto_journal_count(), done >= 3 ? " 2   " : " 1   ");
      if (done >= 1) {
        EXPECT_EQ(books.journal_record(5), saved);
      }
      if (done >= 2) {
        EXPECT_EQ(books.auto_journal_record(2), saved);
      }
    }
  }
}

// A plain transaction and a correction (with its auto-journal copy), killed
// at each of their writes: what completed is on file, the counts name only
// records written, and a record is either the old one or the new one.
TEST(TransactionsCrash, KilledAtAnyWriteOfAnEntryOrACorrection) {
  MasterValues master;
  master.account_count = "6";
  master.transaction_count = "1";
  const TransactionValues rent{"Rent",       " 3",   "500",
                               "03-01-1986", "3010", "101"};
  struct Case {
    const char* name;
    std::string keys;
    int writes;
    std::function<void(const Books&, int done)> check;
  };
  const Case cases[] = {
      {"a new transaction",
       "13\r" + transaction_keys("Sales", "70", "", "101", "2010") + "\rX", 2,
       [](const Books& books, int done) {
         EXPECT_EQ(books.transaction_count(), done >= 2 ? " 2   " : " 1   ");
         if (done >= 1) {
           EXPECT_EQ(books.journal_record(2).substr(0, 5), "Sales");
         }
       }},
      // The copy is a new template: it is written, then counted.
      {"a correction and its auto-journal copy", "31\rYLease\r\r\r\r\rY0\rX", 3,
       [&rent](const Books& books, int done) {
         EXPECT_EQ(books.transaction_count(), " 1   ");
         EXPECT_EQ(books.journal_record(1).substr(0, 5),
                   done >= 1 ? "Lease" : "Rent ");
         EXPECT_EQ(books.journal_record(1).substr(20),
                   transaction_record(rent).substr(20));
         EXPECT_EQ(books.auto_journal_record(1),
                   done >= 2 ? books.journal_record(1) : std::string(51, '\0'));
         EXPECT_EQ(books.auto_journal_count(), done >= 3 ? " 1   " : " 0   ");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto run = [&c](Storage& storage) {
      run_program_with_keys(storage, c.keys, run_transactions);
    };
    {
      TempFolder folder;
      Books(folder.path()).write(master, standard_chart(), {rent});
      PosixStorage storage(folder.path().string());
      ASSERT_EQ(count_writes(storage, run), c.writes);
    }
    for (int nth = 1; nth <= c.writes; ++nth) {
      for (const KillPoint point : kKillPoints) {
        SCOPED_TRACE(kill_point_trace(nth, point));
        TempFolder folder;
        Books books(folder.path());
        books.write(master, standard_chart(), {rent});
        PosixStorage storage(folder.path().string());
        ASSERT_TRUE(run_killed_at_write(storage, nth, point, run).killed);
        c.check(books, point == KillPoint::kAfterWrite ? nth : nth - 1);
      }
    }
  }
}

}  // namespace
}  // namespace tallix::testing
