// The account program killed at each write of a save: a new account, a
// correction and the index sort. Afterwards the books open as a user would
// find them: every save completed before the kill is on file, nothing half
// written is counted, and the index holds every account exactly once.

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "programs/accounts_fixture.hpp"
#include "support/crash_harness.hpp"
#include "support/program_run.hpp"

namespace tallix::testing {
namespace {

// One save to be interrupted: the keys that lead to it from the menu, and the check of what it
// leaves behind.
struct CrashCase {
  const char* name;
  std::string keys;
  // The exact number of writes the keys cause. It is verified before any kill, so a save that
  // gains a write fails there and not by leaving a kill point untried.
  int writes;
  // What the files hold when the save has completed, and when it has not.
  std::function<void(AccountFiles&, float count, bool completed)> check;
};

// Reads entries 1 to count and turns their record number text into numbers, in index order.
std::vector<int> index_record_numbers(AccountFiles& files, float count) {
  std::vector<int> records;
  for (int i = 1; i <= static_cast<int>(count); ++i) {
    records.push_back(
        record_number(numeric_value(files.read_index(i).record_number)));
  }
  return records;
}

// Keeps the stored text with its blanks, because the padding tells a sorted entry from one not yet
// sorted.
std::vector<std::string> index_numbers(AccountFiles& files, float count) {
  std::vector<std::string> numbers;
  for (int i = 1; i <= static_cast<int>(count); ++i) {
    numbers.push_back(files.read_index(i).index_number);
  }
  return numbers;
}

TEST(AccountsCrash, KilledAtAnyWriteOfASaveKeepsTheBooksWhole) {
  const std::vector<NewAccount> accounts = {{"300", "Rent", "0", ""},
                                            {"100", "Cash", "10", ""},
                                            {"200", "Bank", "20", "T"}};
  const CrashCase cases[] = {
      {"a new account", "1500\r\rSales\r5\r\rX", 5,
       [](AccountFiles& files, float count, bool completed) {
         // The count may rise from 3 to 4 with the fifth write and no sooner; raised earlier, it
         // would take in an account whose save was cut short.
         EXPECT_EQ(count, completed ? 4.0F : 3.0F);
         const std::optional<FoundAccount> found =
             files.find_account(500, count);
         EXPECT_EQ(found.has_value(), completed);
       }},
      {"a correction", "3100\rY\rPetty cash\r\r0\rX", 1,
       [](AccountFiles& files, float count, bool completed) {
         EXPECT_EQ(count, 3.0F);
         EXPECT_EQ(files.find_account(100, count)->account.name,
                   padded(completed ? "Petty cash" : "Cash", 16));
       }},
      {"the index sort", "4S\rX", 1,
       [](AccountFiles& files, float count, bool completed) {
         EXPECT_EQ(count, 3.0F);
         // The sort is a single write, so the index is wholly old or wholly new. Sorted numbers
         // have a leading blank, " 100 ", unsorted ones stand as entered, "100  ".
         EXPECT_EQ(index_numbers(files, count),
                   completed
                       ? (std::vector<std::string>{" 100 ", " 200 ", " 300 "})
                       : (std::vector<std::string>{"300  ", "100  ", "200  "}));
       }},
  };

  for (const CrashCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto run = [&c](Storage& storage) {
      run_program_with_keys(storage, c.keys, run_accounts);
    };
    {
      AccountsBench bench;
      bench.set_up_company();
      bench.add_accounts(accounts);
      ASSERT_EQ(count_writes(bench.fixture.storage, run), c.writes);
    }
    for (int nth = 1; nth <= c.writes; ++nth) {
      for (const KillPoint point : kKillPoints) {
        SCOPED_TRACE(kill_point_trace(nth, point));
        // Built anew for every kill, since the one before has already changed its files.
        AccountsBench bench;
        bench.set_up_company();
        bench.add_accounts(accounts);
        ASSERT_TRUE(
            run_killed_at_write(bench.fixture.storage, nth, point, run).killed);

        // Opens the files again from storage, so the count and index come from what was really
        // written.
        MasterFile master(bench.fixture.storage);
        const float count = master.read().account_count;
        AccountFiles files(bench.fixture.storage, "  ",
                           AccountFiles::Use::kMaintenance);
        std::vector<int> records = index_record_numbers(files, count);
        std::sort(records.begin(), records.end());
        // Sorted, the record numbers must be exactly 1 to count; a lost or doubled account, such
        // as 1, 1, 3, shows at once.
        std::vector<int> every(static_cast<std::size_t>(count));
        std::iota(every.begin(), every.end(), 1);
        EXPECT_EQ(records, every);
        // A kill after an earlier write, or before or during the last one, counts as not
        // completed.
        const bool completed =
            nth == c.writes && point == KillPoint::kAfterWrite;
        c.check(files, count, completed);
      }
    }
  }
}

}  // namespace
}  // namespace tallix::testing
