/*
 * Runs the books-in-use screen on a scripted console with one key queued, then checks the result
 * handed back, the first screen presented, and that the screen ends cleared with nothing filed or
 * printed.
 */
#include "common/screens/books_in_use.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/program_fixture.hpp"
#include "support/text.hpp"

namespace tallix::testing {
namespace {

std::string trimmed(std::string text) {
  // Only trailing blanks go, so the leading spaces that fix each column are still compared.
  while (!text.empty() && text.back() == ' ') {
    text.pop_back();
  }
  return text;
}

TEST(BooksInUse, SaysSoInThePromptBoxAndAnyKeyGoesToTheMainMenu) {
  ProgramFixture fixture;
  // Starting in highlight makes the normal colours expected at cell (10, 20) something the screen
  // must set itself.
  fixture.console.set_colours(kHighlightColours);
  // An arrow key carries no character, so it tests "any key" harder than a letter would.
  fixture.terminal.press(KeyResult(key::Scan::Up));
  const RunResult hand_over = books_in_use(fixture.console);

  ASSERT_TRUE(hand_over.has_value());
  EXPECT_EQ(hand_over->program, "tallix.exe");
  EXPECT_EQ(fixture.terminal.keys_left(), 0U);
  EXPECT_EQ(fixture.terminal.beeps(), 0);

  // The screen while it waits for the key.
  const std::deque<Screen>& shown = fixture.terminal.presented();
  // Stops here if nothing was presented, since front() of an empty deque is undefined.
  ASSERT_FALSE(shown.empty());
  const Screen& waiting = shown.front();
  const std::string rule = repeated("─", 50);
  EXPECT_EQ(trimmed(waiting.row_text(9)),
            std::string(17, ' ') + "┌" + rule + "┐");
  // One space, 45 characters of text and 4 spaces fill the 50 columns of the rule.
  EXPECT_EQ(trimmed(waiting.row_text(10)),
            std::string(17, ' ') + "│ " +
                "** The books are in use by another program **" +
                std::string(4, ' ') + "│");
  EXPECT_EQ(trimmed(waiting.row_text(11)),
            std::string(17, ' ') + "└" + rule + "┘");
  EXPECT_EQ(trimmed(waiting.row_text(22)),
            " Hit any key to return to the Main Menu -");
  for (const int row : {1, 8, 12, 21, 23}) {
    EXPECT_EQ(trimmed(waiting.row_text(row)), "") << row;
  }
  EXPECT_EQ(waiting.cell(10, 20).colours, kNormalColours);
  EXPECT_EQ(waiting.cursor().row, 22);
  // The prompt takes columns 1 to 41, so the cursor waits just after its dash.
  EXPECT_EQ(waiting.cursor().column, 42);
  EXPECT_TRUE(waiting.cursor().visible);

  // Handed over with the screen cleared, and no file touched.
  EXPECT_EQ(fixture.row(10), "");
  EXPECT_TRUE(std::filesystem::is_empty(fixture.folder.path()));
  EXPECT_TRUE(fixture.printer.listings.empty());
}

}  // namespace
}  // namespace tallix::testing
