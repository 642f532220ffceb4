#include <gtest/gtest.h>

#include "setup/setup_program.hpp"
#include "support/crash_harness.hpp"
#include "support/program_fixture.hpp"
#include "support/program_run.hpp"

namespace tallix::testing {
namespace {

// Set-up over books on file, killed at each of its writes: the master file
// is always either the old record or the new one, and the backup, once
// there, is the old one whole.
TEST(SetupCrash, KilledAtAnyWriteLeavesTheOldOrTheNewMasterRecord) {
  const std::string old_record =
      " 12   3    0    0   45   7    pass Old" + std::string(29, ' ') + "C:";
  std::vector<std::uint8_t> old_file = bytes_of(old_record);
  old_file.resize(128, 0);

  const auto run = [](Storage& storage) {
    run_program_with_keys(storage, "YNew\r\r\r\r", run_setup);
  };

  int writes = 0;
  {
    TempFolder folder;
    write_file(folder / "TLACTPW.DAT", old_file);
    PosixStorage storage(folder.path().string());
    writes = count_writes(storage, run);
  }
  ASSERT_EQ(writes, 2);  // the backup, then the master record

  for (int nth = 1; nth <= writes; ++nth) {
    for (const KillPoint point : kKillPoints) {
      SCOPED_TRACE(kill_point_trace(nth, point));
      TempFolder folder;
      write_file(folder / "TLACTPW.DAT", old_file);
      PosixStorage storage(folder.path().string());
      ASSERT_TRUE(run_killed_at_write(storage, nth, point, run).killed);

      const std::vector<std::uint8_t> master =
          file_bytes(folder / "TLACTPW.DAT");
      const bool saved = nth == 2 && point == KillPoint::kAfterWrite;
      EXPECT_EQ(master[35], saved ? 'N' : 'O');
      EXPECT_EQ(master.size(), 128U);
      const bool backed_up = nth == 2 || point == KillPoint::kAfterWrite;
      if (backed_up) {
        EXPECT_EQ(file_bytes(folder / "TLACTPW.BAK"), old_file);
      } else {
        EXPECT_FALSE(std::filesystem::exists(folder / "TLACTPW.BAK"));
      }
    }
  }
}

}  // namespace
}  // namespace tallix::testing
