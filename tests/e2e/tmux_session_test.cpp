// The end-to-end driver itself, against plain shell commands: if it misreads
// the pane, every program test built on it would pass or fail for the wrong
// reason.

#include "e2e/tmux_session.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "support/program_fixture.hpp"

namespace tallix::testing {
namespace {

// Checks the pane readers first on hand-made input, then the session class against a live tmux
// server. The first two tests build PaneText and StyledPane from literals, so a failure there
// points at the parsing and not at tmux. The remaining tests share a fixture that skips them when
// tmux cannot run. Each starts a short command in a session of its own, waits for a screen state
// or an exit, and only then reads the pane, cursor or terminal settings.
TEST(PaneTextTest, ColumnsCountGlyphsNotBytes) {
  const PaneText pane({"", "\u2551ab\u2550\u2550c", "xyz   "});
  EXPECT_EQ(pane.text_at(2, 1, 1), "\u2551");
  EXPECT_EQ(pane.text_at(2, 4, 3), "\u2550\u2550c");
  // Past the end of a row and on rows never written: blanks.
  EXPECT_EQ(pane.text_at(2, 6, 3), "c  ");
  // Only three rows were given, yet row 25 still reads as blanks; row 26, beyond the pane, reads
  // as empty.
  EXPECT_EQ(pane.text_at(25, 1, 2), "  ");
  // Trailing blanks are not part of a row.
  EXPECT_EQ(pane.row(3), "xyz");
  EXPECT_EQ(pane.row(26), "");
}

TEST(StyledPaneTest, FollowsColoursAcrossCellsAndRows) {
  const StyledPane pane(
      "\x1b[37m\x1b[40m\u2554 \x1b[97mT\x1b[39m \x1b[38;5;208mo\n"
      "k\x1b[0m \x1b[1;33mB\x1b[22;7m!\x1b[49m\n");
  EXPECT_EQ(pane.at(1, 1).glyph, "\u2554");
  EXPECT_EQ(pane.at(1, 1).foreground, 7);
  EXPECT_EQ(pane.at(1, 1).background, 0);
  EXPECT_EQ(pane.at(1, 3).foreground, 15);
  EXPECT_EQ(pane.at(1, 4).foreground, StyledCell::kDefaultColour);
  EXPECT_EQ(pane.at(1, 4).background, 0);
  EXPECT_EQ(pane.at(1, 5).foreground, 208);
  // The style runs on into the next row until something changes it.
  EXPECT_EQ(pane.at(2, 1).foreground, 208);
  EXPECT_EQ(pane.at(2, 1).background, 0);
  // The reset (code 0) before this blank drops both colour 208 and the black background carried
  // over from row 1.
  EXPECT_EQ(pane.at(2, 2).background, StyledCell::kDefaultColour);
  EXPECT_TRUE(pane.at(2, 3).bold);
  EXPECT_EQ(pane.at(2, 3).foreground, 3);
  // One sequence, 22;7, holds two changes: 22 ends bold and 7 starts reverse.
  EXPECT_FALSE(pane.at(2, 4).bold);
  EXPECT_TRUE(pane.at(2, 4).reverse);
  // No glyph follows the final sequence, so column 5 was never written and reads as a default
  // cell.
  EXPECT_EQ(pane.at(2, 5).glyph, " ");
  EXPECT_EQ(pane.at(2, 5).background, StyledCell::kDefaultColour);
}

class TmuxSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::tmux_available()) {
      GTEST_SKIP() << "tmux is not installed: the end-to-end tests need it";
    }
  }

  // Outlives the session, which is local to the test body, so the server is killed before the
  // folder goes.
  TempFolder folder;
};

TEST_F(TmuxSessionTest, RunsInItsFolderWithTheTerminalItPromises) {
  // A folder name that a careless shell line would split or expand.
  const std::filesystem::path odd = folder / "it's a $folder;";
  std::filesystem::create_directory(odd);
  TmuxSession session(odd,
                      {"/bin/sh", "-c",
                       "printf '%s|%s|%s\\n' \"$TERM\" \"$LANG\" \"$LC_ALL\"; "
                       "pwd; stty size; exit 7"});
  ASSERT_EQ(session.wait_for_exit(), 7);
  const PaneText pane = session.capture();
  EXPECT_EQ(pane.row(1), "xterm-256color|C.UTF-8|C.UTF-8");
  // The path must fit in 80 columns; a longer one would wrap and push the size off row 3.
  EXPECT_EQ(pane.row(2), odd.string());
  EXPECT_EQ(pane.row(3), "25 80");
}

TEST_F(TmuxSessionTest, TypedTextArrivesExactly) {
  // The tty echoes what cat receives, and cat writes the line once more.
  TmuxSession session(folder.path(), {"cat"});
  const std::string tricky = "-l ; $HOME 'q' \"x\" \\;";
  session.send_text(tricky);
  // tmux takes a bare semicolon argument as a command separator, so this one must be escaped to
  // arrive.
  session.send_text(";");
  session.send_key("Enter");
  // Row 2 appears only after Enter, when cat gets the whole line; by then the echo in row 1 is
  // complete.
  EXPECT_TRUE(session.wait_for_row(2, tricky + ";"));
  EXPECT_EQ(session.capture().row(1), tricky + ";");
  EXPECT_EQ(session.cursor(), (PaneCursor{3, 1}));
}

TEST_F(TmuxSessionTest, ReportsTheSignalThatEndedTheCommand) {
  TmuxSession session(folder.path(), {"sleep", "600"});
  const std::optional<pid_t> pid = session.program_pid();
  ASSERT_TRUE(pid.has_value());
  EXPECT_FALSE(session.exit_status().has_value());
  ASSERT_EQ(::kill(*pid, SIGTERM), 0);
  // SIGTERM is 15, so the status is 143.
  EXPECT_EQ(session.wait_for_exit(), 128 + SIGTERM);
  EXPECT_FALSE(session.terminal_settings_before().empty());
  EXPECT_EQ(session.terminal_settings_after(),
            session.terminal_settings_before());
}

TEST_F(TmuxSessionTest, SeesATerminalLeftInRawMode) {
  // Terminal modes belong to the tty, not the process, so they stay changed after stty exits.
  TmuxSession session(folder.path(), {"stty", "raw", "-echo"});
  ASSERT_EQ(session.wait_for_exit(), 0);
  EXPECT_NE(session.terminal_settings_after(),
            session.terminal_settings_before());
}

TEST_F(TmuxSessionTest, CapturesTheColoursOfEachCell) {
  TmuxSession session(
      folder.path(),
      {"/bin/sh", "-c",
       "printf '\\033[37;40mA\\033[97mB\\033[0mC\\n'; exec sleep 600"});
  ASSERT_TRUE(session.wait_for_text("ABC"));
  const StyledPane pane = session.capture_styled();
  EXPECT_EQ(pane.at(1, 1).foreground, 7);
  EXPECT_EQ(pane.at(1, 1).background, 0);
  EXPECT_EQ(pane.at(1, 2).glyph, "B");
  EXPECT_EQ(pane.at(1, 2).foreground, 15);
  EXPECT_EQ(pane.at(1, 2).background, 0);
  EXPECT_EQ(pane.at(1, 3).foreground, StyledCell::kDefaultColour);
  EXPECT_EQ(pane.at(1, 3).background, StyledCell::kDefaultColour);
}

TEST_F(TmuxSessionTest, WaitingForTextThatNeverComesFailsWithThePane) {
  TmuxSession session(folder.path(),
                      {"/bin/sh", "-c", "echo hello; exec sleep 600"});
  ASSERT_TRUE(session.wait_for_text("hello"));
  const ::testing::AssertionResult missing =
      session.wait_for_text("goodbye", std::chrono::milliseconds{200});
  EXPECT_FALSE(missing);
  // The row number is padded to three places in the dump.
  EXPECT_NE(std::string(missing.message()).find("  1|hello"),
            std::string::npos);
}

}  // namespace
}  // namespace tallix::testing
