// The auto-journal posting and the month-end close killed at each of their
// writes: the posting is counted whole or not at all, and the cycle moves on
// only once every year-to-date field is on file.

#include <gtest/gtest.h>

#include "programs/periods_books.hpp"
#include "support/crash_harness.hpp"
#include "support/program_run.hpp"

namespace tallix::testing {
namespace {

// Kills the periods program at each of its writes and checks what is left on disk. One run that is
// not killed counts the writes of a key script; the script is then replayed on new books for each
// write and kill point. The case's check reads the folder and is told whether the last write had
// landed, the one moment at which the new state may show.
MasterValues at_cycle_3() {
  MasterValues master;
  master.current_cycle = "3";
  return master;
}

const std::vector<TransactionValues> kJournal = {
    TransactionValues{"Sale", " 3", "1200", "03-01-1986", "101", "2010"}};
// Two entries make the posting write more than one record, so a kill can fall between them. The
// transaction count must then still read 1, and reads 3 (1 + 2) only at the end.
const std::vector<TransactionValues> kRecurring = {
    TransactionValues{"Rent", " 1", "500", "01-05-1986", "3010", "101"},
    TransactionValues{"Fee", " 1", "7", "01-05-1986", "3010", "101"}};

struct Case {
  const char* name;
  std::string keys;
  std::function<void(const PeriodsFolder&, bool finished)> check;
};

TEST(PeriodsCrash, KilledAtAnyWriteLeavesAllOrNothing) {
  const Case cases[] = {
      {"the auto-journal posted", "2\rYX",
       [](const PeriodsFolder& folder, bool finished) {
         EXPECT_EQ(folder.transaction_count(), finished ? " 3   " : " 1   ");
         if (finished) {
           EXPECT_EQ(folder.journal_record(3),
                     transaction_record(
                         {"Fee", " 3", "7", "03-05-1986", "3010", "101"}));
         }
       }},
      {"the month closed", "1YNX",
       [](const PeriodsFolder& folder, bool finished) {
         EXPECT_EQ(folder.current_cycle(), finished ? "4    " : "3    ");
         if (finished) {
           // Records 1 and 3 are accounts 101 and 2010, the two sides of the 1200 sale.
           EXPECT_EQ(folder.month_field(1, 3), "1200");
           EXPECT_EQ(folder.month_field(3, 3), "1200");
         }
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto run = [&](Storage& storage) {
      run_program_with_keys(storage, c.keys, run_periods);
    };
    // The counting run completes and changes its books, so it has a folder of its own.
    int writes = 0;
    {
      TempFolder folder;
      PeriodsFolder(folder.path())
          .write(at_cycle_3(), periods_chart(), kJournal, kRecurring);
      PosixStorage storage(folder.path().string());
      writes = count_writes(storage, run);
    }
    ASSERT_GE(writes, 3);
    for (int nth = 1; nth <= writes; ++nth) {
      for (const KillPoint point : kKillPoints) {
        SCOPED_TRACE(kill_point_trace(nth, point));
        TempFolder folder;
        PeriodsFolder books(folder.path());
        books.write(at_cycle_3(), periods_chart(), kJournal, kRecurring);
        PosixStorage storage(folder.path().string());
        // Without a kill the run would finish, and the check would judge completed books as
        // interrupted ones.
        ASSERT_TRUE(run_killed_at_write(storage, nth, point, run).killed);
        // The master record is the last write of each.
        const bool finished = nth == writes && point == KillPoint::kAfterWrite;
        c.check(books, finished);
      }
    }
  }
}

}  // namespace
}  // namespace tallix::testing
