// The error stops as a user meets them: the real programs over files the
// operating system refuses, in a real terminal. Each stop must end with its
// own message, exit status 1, the terminal as it was, and the files as the
// last completed save left them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/bin_folder.hpp"
#include "e2e/e2e_books.hpp"
#include "e2e/folder_bytes.hpp"
#include "e2e/tmux_session.hpp"
#include "support/program_fixture.hpp"
#include "support/shell_quoted.hpp"

namespace tallix::testing {
namespace {

namespace fs = std::filesystem;

// ------------------------------------------------------------ the books

void write_master(const fs::path& folder, std::string_view data_drive) {
  write_file(folder / "TLACTPW.DAT",
             in_blocks(master_record(" 2", " 1", data_drive)));
}

// The data file `name` on drive B: is a link to a device that is always
// full: every write to it fails for want of room.
void link_to_full_device(const fs::path& folder, const std::string& name) {
  write_books(folder, kSortedIndex);
  fs::remove(folder / "B" / name);
  fs::create_symlink("/dev/full", folder / "B" / name);
}

// --------------------------------------------------- what the files hold

// The names that were added, removed or changed.
std::vector<std::string> changed_entries(const FolderBytes& before,
                                         const FolderBytes& after) {
  std::vector<std::string> changed;
  for (const auto& [name, bytes] : before) {
    const auto found = after.find(name);
    if (found == after.end() || found->second != bytes) {
      changed.push_back(name);
    }
  }
  for (const auto& [name, bytes] : after) {
    if (!before.contains(name)) {
      changed.push_back(name);
    }
  }
  return changed;
}

// -------------------------------------------------------------- the stops

class ErrorStops : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::tmux_available()) {
      GTEST_SKIP() << "tmux is not installed";
    }
  }

  // Runs the program, types the keys, and checks the way it stopped.
  void expect_stop(const std::string& program, const std::string& keys,
                   const std::string& message,
                   const std::vector<std::string>& environment = {}) {
    TmuxSession session(folder.path(), {(kBinFolder / program).string()},
                        environment);
    ASSERT_TRUE(session.wait_until_settled());
    session.type(keys);
    const std::optional<int> status = session.wait_for_exit();
    ASSERT_TRUE(status.has_value()) << session.capture().dump();
    EXPECT_EQ(*status, 1) << session.capture().dump();
    EXPECT_TRUE(session.capture().contains(program + ": " + message))
        << session.capture().dump();
    EXPECT_EQ(session.terminal_settings_after(),
              session.terminal_settings_before());
  }

  TempFolder folder;
};

TEST_F(ErrorStops, DiskFullWhenTheMasterRecordIsWritten) {
  fs::create_symlink("/dev/full", folder / "TLACTPW.DAT");
  expect_stop("setup", "ACME\r\r\r\r", "Disk full");
}

TEST_F(ErrorStops, WriteProtectedMasterFile) {
  const fs::path master = folder / "TLACTPW.DAT";
  std::vector<std::uint8_t> old =
      bytes_of(" 0    0    0    0    0   3         ACME");
  old.resize(128, 0);
  write_file(master, old);
  const std::string quoted = shell_quoted(master);
  if (std::system(("chattr +i " + quoted + " 2>/dev/null").c_str()) != 0) {
    GTEST_SKIP() << "this file system has no immutable files";
  }
  expect_stop("setup", "", "Disk Write Protect");
  std::system(("chattr -i " + quoted).c_str());
  EXPECT_EQ(file_bytes(master), old);
}

// A prompt to wait for, and the keys typed at it ("\r" is Enter).
struct Step {
  std::string_view prompt;
  std::string_view keys;
};

// A file that a step completed before the stop wrote to: its first
// `kept_bytes` (the records the count covers) are as they were.
struct CompletedWrite {
  std::string_view name;
  std::size_t kept_bytes = 0;
};

struct StopCase {
  std::string_view name;
  std::string_view program;
  void (*prepare)(const fs::path& folder);
  std::vector<Step> steps;
  std::string_view message;
  std::string_view detail;  // also on standard error, after the message
  std::vector<std::string> environment = {};
  std::vector<CompletedWrite> completed = {};
  bool without_main_menu_program = false;
};

void PrintTo(const StopCase& stop, std::ostream* out) { *out << stop.name; }

// The keys that reach a prompt and answer it.
const std::vector<Step> kDisplayAccount101 = {
    {"Enter your Selection", "2"},
    {"Enter the Account # (0 to end) - ? ", "101\r"}};
// Account 200, PETTY CASH, with a beginning balance of 5.
const std::vector<Step> kNewAccount = {
    {"Enter your Selection", "1"}, {" Number: ]", "200\r\rPETTY CASH\r5\r"}};
// Rent of 50 in cycle 3, from account 101 to account 3010.
const std::vector<Step> kNewTransaction = {
    {"Enter your Selection", "1"},
    {"Enter Cycle # - ? ", "3\r"},
    {" Descr: ]", "Rent\r50\r\r3010101\r"}};
const std::vector<Step> kNewAutoJournalTransaction = {
    {"Enter your Selection", "5"}, {" Descr: ]", "Rent\r50\r\r3010101\r"}};

class EachErrorStop : public ErrorStops,
                      public ::testing::WithParamInterface<StopCase> {
 protected:
  void TearDown() override {
    if (session_) {
      const PaneText pane = session_->capture();
      EXPECT_FALSE(pane.contains("Sanitizer") || pane.contains("runtime error"))
          << pane.dump();
    }
  }

  std::optional<TmuxSession> session_;
};

TEST_P(EachErrorStop, EndsWithItsMessageTheTerminalAndTheFilesAsTheyWere) {
  const StopCase& stop = GetParam();
  stop.prepare(folder.path());
  const FolderBytes before = folder_bytes(folder.path());

  fs::path bin_folder = kBinFolder;
  const TempFolder lonely_bin;
  if (stop.without_main_menu_program) {
    const std::string program(stop.program);
    fs::copy_file(kBinFolder / program, lonely_bin / program);
    fs::permissions(lonely_bin / program, fs::perms::owner_all);
    bin_folder = lonely_bin.path();
  }
  session_.emplace(folder.path(),
                   std::vector<std::string>{
                       (bin_folder / std::string(stop.program)).string()},
                   stop.environment);
  TmuxSession& session = *session_;
  for (const Step& step : stop.steps) {
    ASSERT_TRUE(session.wait_for_text(step.prompt));
    session.type(step.keys);
  }

  const std::optional<int> status = session.wait_for_exit();
  ASSERT_TRUE(status.has_value()) << session.capture().dump();
  EXPECT_EQ(*status, 1) << session.capture().dump();
  const PaneText pane = session.capture();
  EXPECT_TRUE(pane.contains(std::string(stop.program) + ": " +
                            std::string(stop.message)))
      << pane.dump();
  EXPECT_TRUE(pane.contains(stop.detail)) << pane.dump();
  EXPECT_FALSE(session.terminal_settings_before().empty());
  EXPECT_EQ(session.terminal_settings_after(),
            session.terminal_settings_before());

  const FolderBytes after = folder_bytes(folder.path());
  std::vector<std::string> expected_changes;
  for (const CompletedWrite& write : stop.completed) {
    const std::string name = "B/" + std::string(write.name);
    expected_changes.push_back(name);
    ASSERT_TRUE(after.contains(name)) << name;
    const std::vector<std::uint8_t>& old = before.at(name);
    const std::vector<std::uint8_t>& now = after.at(name);
    ASSERT_GE(now.size(), write.kept_bytes) << name;
    EXPECT_EQ(std::vector<std::uint8_t>(
                  now.begin(),
                  now.begin() + static_cast<std::ptrdiff_t>(write.kept_bytes)),
              std::vector<std::uint8_t>(
                  old.begin(),
                  old.begin() + static_cast<std::ptrdiff_t>(write.kept_bytes)))
        << name << ": a record the count covers was changed";
  }
  // The audit log keeps the entries of the save the stop cut short: a save
  // that did not happen, as the check says.
  std::vector<std::string> changed = changed_entries(before, after);
  std::erase(changed, std::string("AUDIT.LOG"));
  EXPECT_EQ(changed, expected_changes);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    AccountsAndTransactions, EachErrorStop,
    ::testing::Values(
        // The drive's folder is not there: nothing is created in its place.
        StopCase{"AccountsOnAMissingDrive", "accounts",
                 [](const fs::path& folder) { write_master(folder, "B:"); },
                 {}, "Too many files", "B/"},
        StopCase{"TransactionsOnAMissingDrive", "transactions",
                 [](const fs::path& folder) { write_master(folder, "B:"); },
                 {}, "Too many files", "B/"},
        StopCase{"ControlCharacterInTheDrive", "accounts",
                 [](const fs::path& folder) {
                   write_books(folder, kSortedIndex);
                   write_master(folder, "\x01:");
                 },
                 {}, "Bad file name", ""},
        // The second line on standard error shows the file name's control
        // characters as their glyphs: Esc and "c" in the drive would
        // otherwise reach the terminal as its reset sequence and wipe the
        // message off the screen.
        StopCase{"EscapeSequenceInTheDrive", "accounts",
                 [](const fs::path& folder) {
                   write_books(folder, kSortedIndex);
                   write_master(folder, "\x1b"
                                        "c");
                 },
                 {}, "Bad file name", "TALLIX"},
        // Z: is no drive even where a folder Z exists.
        StopCase{"DriveLetterZ", "accounts",
                 [](const fs::path& folder) {
                   write_books(folder, kSortedIndex);
                   fs::create_directory(folder / "Z");
                   write_master(folder, "Z:");
                 },
                 {}, "Bad file name", ""},

        // A damaged index: the record number of account 101 reads as 0, as
        // a negative number, or as one beyond the highest record.
        // The index sort finds the damage before it writes anything.
        StopCase{"RecordNumberZeroAtTheChartListing", "accounts",
                 [](const fs::path& folder) {
                   write_books(folder, {{" 101", " 0"}, {" 3010", " 2"}});
                 },
                 {{"Enter your Selection", "4"}},
                 "Bad record number", ""},
        StopCase{"RecordNumberZeroAtTheLookUp", "accounts",
                 [](const fs::path& folder) {
                   write_books(folder, {{" 101", " 0"}, {" 3010", " 2"}});
                 },
                 kDisplayAccount101,
                 "Bad record number", ""},
        StopCase{"NegativeRecordNumberAtTheLookUp", "accounts",
                 [](const fs::path& folder) {
                   write_books(folder, {{" 101", "-1"}, {" 3010", " 2"}});
                 },
                 kDisplayAccount101,
                 "Illegal function call", ""},
        StopCase{"RecordNumberBeyondTheHighestAtTheLookUp", "accounts",
                 [](const fs::path& folder) {
                   write_books(folder, {{" 101", "40000"}, {" 3010", " 2"}});
                 },
                 kDisplayAccount101,
                 "Overflow", ""},
        // The transaction typed so far is not saved: its number is not
        // counted.
        StopCase{"RecordNumberZeroAtATransactionsAccount", "transactions",
                 [](const fs::path& folder) {
                   write_books(folder, {{" 101", " 1"}, {" 3010", " 0"}});
                 },
                 kNewTransaction,
                 "Bad record number", ""},

        // The printer command fails.
        StopCase{"PrinterFailsAtTheChartListing", "accounts",
                 [](const fs::path& folder) {
                   write_books(folder, kSortedIndex);
                 },
                 {{"Enter your Selection", "4"},
                  {"To (S)creen or (P)rinter - ", "P"}},
                 "Device Fault", "false", {"TALLIX_PRINTER=false"}},
        StopCase{"PrinterFailsAtTheActivityReport", "transactions",
                 [](const fs::path& folder) {
                   write_books(folder, kSortedIndex);
                 },
                 {{"Enter your Selection", "4"},
                  {"To (S)creen or (P)rinter - ", "P"}},
                 "Device Fault", "false", {"TALLIX_PRINTER=false"}},

        // The disk is full when a new account or transaction is saved. The
        // count in the master record is only written once every record of
        // the new entry is on the disk, so it stays as it was; records
        // written beyond the count before the failure are never read.
        StopCase{"DiskFullAtTheAccountRecord", "accounts",
                 [](const fs::path& folder) {
                   link_to_full_device(folder, "TALLIX.dat");
                 },
                 kNewAccount,
                 "Disk full", "TALLIX.dat"},
        StopCase{"DiskFullAtTheYearToDateRecord", "accounts",
                 [](const fs::path& folder) {
                   link_to_full_device(folder, "YTDAMT.dat");
                 },
                 kNewAccount,
                 "Disk full", "YTDAMT.dat", {},
                 {{"BUDGET.dat", 240}, {"TALLIX.dat", 84}, {"TALLIX.key", 20}}},
        StopCase{"DiskFullAtTheTransaction", "transactions",
                 [](const fs::path& folder) {
                   link_to_full_device(folder, "TLtran.DAT");
                 },
                 kNewTransaction,
                 "Disk full", "TLtran.DAT"},
        StopCase{"DiskFullAtTheAutoJournalCopy", "transactions",
                 [](const fs::path& folder) {
                   link_to_full_device(folder, "TLajor.DAT");
                 },
                 kNewAutoJournalTransaction,
                 "Disk full", "TLajor.DAT", {}, {{"TLtran.DAT", 51}}},

        // The main menu program is not beside the program that hands over
        // to it.
        StopCase{"AccountsWithoutTheMainMenuProgram", "accounts",
                 [](const fs::path& folder) {
                   write_books(folder, kSortedIndex);
                 },
                 {{"Enter your Selection", "x"}},
                 "File not found", "tallix", {}, {}, true},
        StopCase{"TransactionsWithoutTheMainMenuProgram", "transactions",
                 [](const fs::path& folder) {
                   write_books(folder, kSortedIndex);
                 },
                 {{"Enter your Selection", "X"}},
                 "File not found", "tallix", {}, {}, true}),
    [](const ::testing::TestParamInfo<StopCase>& info) {
      return std::string(info.param.name);
    });
// clang-format on

// Removes the immutable mark again however the test ends, so that the
// folder can be cleaned up.
class ImmutableFile {
 public:
  explicit ImmutableFile(const fs::path& path)
      : quoted_(shell_quoted(path)),
        made_(std::system(("chattr +i " + quoted_ + " 2>/dev/null").c_str()) ==
              0) {}
  ~ImmutableFile() {
    if (made_) {
      static_cast<void>(std::system(("chattr -i " + quoted_).c_str()));
    }
  }
  ImmutableFile(const ImmutableFile&) = delete;
  ImmutableFile& operator=(const ImmutableFile&) = delete;

  bool made() const { return made_; }

 private:
  std::string quoted_;
  bool made_ = false;
};

// Not even root may open an immutable file for writing.
TEST_F(ErrorStops, WriteProtectedAccountFile) {
  write_books(folder.path(), kSortedIndex);
  const FolderBytes before = folder_bytes(folder.path());
  const ImmutableFile protected_file(folder / "B" / "TALLIX.dat");
  if (!protected_file.made()) {
    GTEST_SKIP() << "this file system has no immutable files";
  }
  TmuxSession session(folder.path(), {(kBinFolder / "accounts").string()});
  const std::optional<int> status = session.wait_for_exit();
  ASSERT_TRUE(status.has_value()) << session.capture().dump();
  EXPECT_EQ(*status, 1);
  EXPECT_TRUE(session.capture().contains("accounts: Disk Write Protect"))
      << session.capture().dump();
  EXPECT_TRUE(session.capture().contains("TALLIX.dat"))
      << session.capture().dump();
  EXPECT_EQ(session.terminal_settings_after(),
            session.terminal_settings_before());
  EXPECT_EQ(changed_entries(before, folder_bytes(folder.path())),
            std::vector<std::string>{});
}

}  // namespace
}  // namespace tallix::testing
