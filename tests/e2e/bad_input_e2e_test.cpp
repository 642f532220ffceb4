// Whatever the data files hold and whatever is typed, nothing reaches the
// terminal as a control or escape sequence, and nothing typed that the code
// page cannot hold lands in a field.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/tmux_session.hpp"
#include "support/program_fixture.hpp"

namespace tallix::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kBinFolder{TALLIX_BIN_DIR};

class BadInput : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::tmux_available()) {
      GTEST_SKIP() << "tmux is not installed";
    }
  }
  TempFolder folder;
};

// Escape sequences and the bytes that some terminals take for them arrive on
// the screen as glyphs. (Codes that the screen itself obeys, such as 13 for a
// new line, act on the screen as they always did.)
TEST_F(BadInput, ControlBytesInTheCompanyNameShowAsTheirGlyphs) {
  std::string name =
      "A\x1b[31mB\x01\x7f\x9b"
      "2J\x1b]0;x";
  name.resize(32, ' ');
  std::vector<std::uint8_t> master =
      bytes_of(std::string(35, ' ') + name + "  ");
  master.resize(128, 0);
  write_file(folder / "TLACTPW.DAT", master);

  TmuxSession session(folder.path(), {(kBinFolder / "tallix").string()});
  // ESC is ←, 01 ☺, 7F ⌂, and 9B (a CSI on some terminals) ¢.
  ASSERT_TRUE(session.wait_for_row(
      19, std::string(21, ' ') + "A\u2190[31mB\u263a\u2302\u00a22J\u2190]0;x"));
  // The frame above is untouched: nothing was cleared or moved.
  EXPECT_TRUE(session.capture().row(3).starts_with("\u2551** MAIN MENU **"));
  session.type("x");
  EXPECT_EQ(session.wait_for_exit(), 0);
}

TEST_F(BadInput, TypedCharactersWithoutAGlyphAreRefused) {
  TmuxSession session(folder.path(), {(kBinFolder / "setup").string()});
  ASSERT_TRUE(session.wait_for_cursor(PaneCursor{2, 9}));
  // A character the code page has (é is 130) is taken; CJK and emoji are not.
  session.send_text("\u4e2d\U0001F600e\u00e9");
  ASSERT_TRUE(session.wait_for_row(
      2, " Name: ]e\u00e9                              ["));
  for (int field = 0; field < 4; ++field) {
    session.send_key("Enter");
  }
  // Set-up hands over to the main menu, which shows the name as saved.
  ASSERT_TRUE(session.wait_for_row(19, std::string(21, ' ') + "e\u00e9"));
  session.type("x");
  ASSERT_EQ(session.wait_for_exit(), 0);
  const std::vector<std::uint8_t> bytes = file_bytes(folder / "TLACTPW.DAT");
  ASSERT_EQ(bytes.size(), 128U);
  EXPECT_EQ(bytes[35], 'e');
  EXPECT_EQ(bytes[36], 130);
  EXPECT_EQ(bytes[37], ' ');
}

}  // namespace
}  // namespace tallix::testing
