// The account program's start: the sign-on, the menu and its keys.

#include <gtest/gtest.h>

#include <filesystem>

#include "accounts_fixture.hpp"
#include "common/console/key_result.hpp"
#include "common/machine/error_stop.hpp"

namespace tallix::testing {
namespace {

namespace fs = std::filesystem;

using AccountsStart = AccountsProgram;

// Runs the account program from its start through sign-on and menu to its exit, which hands over
// to tallix.exe. Where the program should still be waiting, a test calls run_to_the_next_key;
// where it should end, it calls run and reads the hand-over. The password comes from the master
// record, and a blank one skips the prompt. The account files are opened after sign-on, so whether
// TALLIX.dat exists tells how far a run got.
TEST_F(AccountsStart, WithoutAPasswordTheMenuComesUpAndTheFilesAreOpened) {
  set_up_company();
  run_to_the_next_key();
  expect_rows(account_menu("ACME"));
  expect_cursor(20, 43);
  EXPECT_EQ(fixture.screen().cursor().start_line, 0);
  EXPECT_EQ(fixture.screen().cursor().stop_line, 7);
  EXPECT_EQ(fixture.screen().cell(2, 31).colours, kHighlightColours);
  EXPECT_EQ(fixture.screen().cell(3, 2).colours, kNormalColours);
  for (const char* name :
       {"TALLIX.dat", "BUDGET.dat", "YTDAMT.dat", "TALLIX.key"}) {
    EXPECT_TRUE(fs::exists(fixture.folder / name)) << name;
  }
}

// Two of the five characters are typed, so the prompt is still open. The stars end in column 38
// and the cursor stands right after them.
TEST_F(AccountsStart, PasswordIsAskedInThePromptBoxAndEchoedAsStars) {
  set_up_company("secr5");
  fixture.terminal.type("se");
  run_to_the_next_key();
  const std::string rule = repeated("─", 50);
  EXPECT_EQ(fixture.row(9), std::string(17, ' ') + "┌" + rule + "┐");
  EXPECT_EQ(fixture.row(10), std::string(17, ' ') + "│ Enter Password - **" +
                                 std::string(30, ' ') + "│");
  EXPECT_EQ(fixture.row(11), std::string(17, ' ') + "└" + rule + "┘");
  expect_cursor(10, 39);
}

struct SignOnCase {
  std::string stored;
  std::string keys;
  bool signed_on;
};

// Every case but "ab" with Enter types five characters in the end; the backspace takes back the x
// before r5 follows. Case counts, and Enter does not fill up a short password with blanks.
TEST(AccountsSignOn, PasswordIsComparedOnAllFiveCharacters) {
  const SignOnCase cases[] = {
      // The fifth key signs on by itself; no Enter is needed.
      {"secr5", "secr5", true},
      {"secr5", "secx\br5", true},
      {"secr5", "secr6", false},
      {"secr5", "SECR5", false},
      // A shorter password is typed with its trailing blanks.
      {"ab", "ab\r", false},
      {"ab", "ab   ", true},
  };
  for (const SignOnCase& c : cases) {
    SCOPED_TRACE(c.stored + " typed as " + c.keys);
    AccountsBench bench;
    bench.set_up_company(c.stored);
    bench.fixture.terminal.type(c.keys);
    if (c.signed_on) {
      bench.run_to_the_next_key();
      // The length is in bytes: the box character takes three in UTF-8 and the title sixteen, 19
      // together.
      EXPECT_EQ(bench.fixture.row(3).substr(0, 19), "║** ACCT SETUP **");
      continue;
    }
    const RunResult hand_over = bench.run();
    ASSERT_TRUE(hand_over.has_value());
    EXPECT_EQ(hand_over->program, "tallix.exe");
    // The refusal was shown, and the exit cleared it away at once.
    const Screen& refused = bench.fixture.terminal.presented().back();
    EXPECT_EQ(refused.row_text(14).substr(0, 41),
              std::string(19, ' ') + "** Invalid Password **");
    EXPECT_EQ(bench.fixture.row(14), "");
    EXPECT_EQ(bench.fixture.terminal.keys_left(), 0U);
    // A refused sign-on ends before the account files are opened, so none may have been created.
    EXPECT_FALSE(fs::exists(bench.fixture.folder / "TALLIX.dat"));
  }
}

// The new master file has no bytes at all, so even five blanks do not match its password.
TEST_F(AccountsStart, AMissingMasterFileIsCreatedEmptyAndNoPasswordFits) {
  fixture.terminal.type("     ");
  const RunResult hand_over = run();
  ASSERT_TRUE(hand_over.has_value());
  EXPECT_EQ(hand_over->program, "tallix.exe");
  EXPECT_EQ(fs::file_size(fixture.folder / "TLACTPW.DAT"), 0U);
  EXPECT_FALSE(fs::exists(fixture.folder / "TALLIX.dat"));
}

TEST_F(AccountsStart, KeysOutsideTheOptionsBeepAndChangeNothing) {
  set_up_company();
  // Five of the refused keys are typed here: 5, 0, Enter, Escape and Backspace. The three pressed
  // below make eight beeps, and the x then exits without one.
  fixture.terminal.type("50\r\x1b\b");
  fixture.terminal.press(KeyResult(key::Scan::F1));
  fixture.terminal.press(KeyResult(key::Scan::Up));
  // The value is the character 1 but it arrives as a scan code, so it must not pick option 1.
  fixture.terminal.press(
      KeyResult(static_cast<key::Scan>('1')));  // a scan code of "1"
  fixture.terminal.type("x");

  const RunResult hand_over = run();

  ASSERT_TRUE(hand_over.has_value());
  EXPECT_EQ(hand_over->program, "tallix.exe");
  EXPECT_EQ(fixture.terminal.beeps(), 8);
  // The menu waited for every key with the same screen.
  const std::deque<Screen>& shown = fixture.terminal.presented();
  // One screen for each of the eight refused keys and one for the x.
  ASSERT_GE(shown.size(), 9U);
  for (std::size_t i = 1; i < 9; ++i) {
    EXPECT_EQ(shown[i].dump(), shown[0].dump()) << "before key " << i + 1;
  }
  EXPECT_EQ(fixture.row(2), "");  // the exit clears the screen
}

TEST_F(AccountsStart, CapitalXExitsToo) {
  set_up_company();
  fixture.terminal.type("X");
  const RunResult hand_over = run();
  ASSERT_TRUE(hand_over.has_value());
  EXPECT_EQ(hand_over->program, "tallix.exe");
  EXPECT_EQ(fixture.terminal.beeps(), 0);
}

// The drive stands in the last two characters of the master record. With no such folder the run
// must throw, so returning at all is the failure.
TEST_F(AccountsStart, ADataDriveWithoutItsFolderIsAnErrorStop) {
  set_up_company("", "B:");
  try {
    run();
    FAIL() << "the program went on without its data drive";
  } catch (const ErrorStop& stop) {
    EXPECT_EQ(stop.kind(), StopKind::kTooManyFiles);
  }
}

}  // namespace
}  // namespace tallix::testing
