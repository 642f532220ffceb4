// The screen programs that read the figures stop where the books cannot be
// read: a data drive whose folder is missing is "Too many files", its
// second line naming the drive, and nothing is written.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "accounts/account_program.hpp"
#include "common/files/posix_storage.hpp"
#include "common/machine/error_stop.hpp"
#include "programs/periods_books.hpp"
#include "reconcile/reconcile_program.hpp"
#include "reports/reports_program.hpp"
#include "support/program_run.hpp"

namespace tallix::testing {
namespace {

namespace fs = std::filesystem;

// The error stop of a program run on the folder, or none.
std::optional<ErrorStop> stop_of(const fs::path& folder,
                                 const std::string& keys,
                                 const ProgramRun& program) {
  PosixStorage storage(folder.string());
  ScriptedTerminal terminal;
  terminal.type(keys);
  try {
    run_program(storage, terminal, program);
  } catch (const ErrorStop& stop) {
    return stop;
  } catch (const ScriptEnded&) {
  }
  return std::nullopt;
}

TEST(FiguresReadingStops, AMissingDriveIsTooManyFilesNamingTheDrive) {
  const std::string folder_missing =
      "drive B: is the folder B/ in the current folder, which does not exist";
  struct Case {
    const char* what;
    std::string keys;
    ProgramRun program;
    std::string detail;
  };
  const Case cases[] = {
      // The programs that open the account file stop as they open it.
      {"the accounts program", "", run_accounts, folder_missing},
      {"the reports program", "", run_reports, folder_missing},
      // The readers of the figures say which file names the drive.
      {"the month-end close", "1", run_periods,
       "TLACTPW.DAT: the data drive \"B:\" is missing (" + folder_missing +
           ")"},
      {"the year-end close", "4", run_periods,
       "TLACTPW.DAT: the data drive \"B:\" is missing (" + folder_missing +
           ")"},
      {"the reconciliation", "", run_reconcile,
       "TLACTPW.DAT: the data drive \"B:\" is missing (" + folder_missing +
           ")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    MasterValues master;
    master.current_cycle = "3";
    PeriodsFolder(folder.path()).write(master, periods_chart());
    fs::remove_all(folder / "B");
    const std::optional<ErrorStop> stop =
        stop_of(folder.path(), c.keys, c.program);
    ASSERT_TRUE(stop.has_value());
    EXPECT_EQ(stop->kind(), StopKind::kTooManyFiles);
    EXPECT_EQ(stop->detail(), c.detail);
    EXPECT_FALSE(fs::exists(folder / "B"));
  }
}

}  // namespace
}  // namespace tallix::testing
