// The programs in a terminal of another size: the 80 x 25 screen sits at the
// top left; a terminal too small for it says so until it is large enough.

#include <gtest/gtest.h>

#include "e2e/bin_folder.hpp"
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

  // Keys still reach the program while it waits for room: a wrong key beeps
  // and nothing else happens.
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

}  // namespace
}  // namespace tallix::testing
