// The programs in a terminal of another size: the 80 x 25 screen sits at the
// top left; a terminal too small for it says so until it is large enough.

#include <gtest/gtest.h>

#include <string>

#include "e2e/bin_folder.hpp"
#include "e2e/folder_bytes.hpp"
#include "e2e/tmux_session.hpp"
#include "support/program_fixture.hpp"

namespace tallix::testing {
namespace {

TEST(TerminalSize, TooSmallSaysSoAndTheScreenComesBack) {
  if (!TmuxSession::tmux_available()) {
    GTEST_SKIP() << "tmux is not installed";
  }
  TempFolder folder;
  TmuxSession session(folder.path(), {(kBinFolder / "tallix").string()});
  ASSERT_TRUE(session.wait_for_text("Enter your Selection"));

  session.resize(60, 20);
  ASSERT_TRUE(
      session.wait_for_text("Terminal too small: needs 80 x 24, has 60 x 20"));
  EXPECT_FALSE(session.capture().contains("MAIN MENU"));

  // A key while the screen cannot be shown is refused with the bell.
  session.type("7");

  // The common 80 x 24 terminal shows every row the programs write.
  session.resize(80, 24);
  ASSERT_TRUE(session.wait_for_text("Enter your Selection"));
  EXPECT_TRUE(session.capture().row(3).starts_with("\u2551** MAIN MENU **"));

  session.resize(100, 30);
  ASSERT_TRUE(session.wait_for_text("Enter your Selection"));
  EXPECT_TRUE(session.capture().row(20).starts_with(
      "                     Enter your Selection"));
  session.type("x");
  EXPECT_EQ(session.wait_for_exit(), 0);
}

// Keys typed while the screen cannot be shown change nothing: they would act
// on a form the user does not see.
TEST(TerminalSize, KeysTypedWhileTooSmallChangeNothing) {
  if (!TmuxSession::tmux_available()) {
    GTEST_SKIP() << "tmux is not installed";
  }
  TempFolder folder;
  TmuxSession session(folder.path(), {(kBinFolder / "setup").string()});
  const std::string name_row_with_ab =
      " Name: ]AB" + std::string(30, ' ') + "[";
  ASSERT_TRUE(session.wait_for_cursor({2, 9}));
  session.type("AB");
  ASSERT_TRUE(session.wait_for_row(2, name_row_with_ab));
  const FolderBytes before = folder_bytes(folder.path());

  session.resize(60, 20);
  ASSERT_TRUE(session.wait_for_text("Terminal too small"));
  session.type("XYZ");
  session.send_key("F12");
  session.send_key("Enter");
  ASSERT_TRUE(session.wait_until_settled());

  session.resize(80, 25);
  ASSERT_TRUE(session.wait_for_row(2, name_row_with_ab));
  EXPECT_TRUE(session.wait_for_cursor({2, 11}));
  EXPECT_FALSE(session.exit_status().has_value());
  EXPECT_EQ(folder_bytes(folder.path()), before)
      << "nothing saved, no screen printed";
}

}  // namespace
}  // namespace tallix::testing
