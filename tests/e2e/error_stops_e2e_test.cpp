// The error stops as a user meets them: the real programs over files the
// operating system refuses, in a real terminal. Each stop must end with its
// own message, exit status 1, the terminal as it was, and the files as the
// last completed save left them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/tmux_session.hpp"
#include "support/program_fixture.hpp"

namespace tallix::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kBinFolder{TALLIX_BIN_DIR};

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
  const std::string quoted = "'" + master.string() + "'";
  if (std::system(("chattr +i " + quoted + " 2>/dev/null").c_str()) != 0) {
    GTEST_SKIP() << "this file system has no immutable files";
  }
  expect_stop("setup", "", "Disk Write Protect");
  std::system(("chattr -i " + quoted).c_str());
  EXPECT_EQ(file_bytes(master), old);
}

}  // namespace
}  // namespace tallix::testing
