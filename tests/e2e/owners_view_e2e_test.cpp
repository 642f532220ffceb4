// The Owner's View of the report program as built, in a real 80 x 25
// terminal: the twelve months four cycles at a time, moved by Left and
// Right, then the chart in block glyphs, each row as the figures lay it out.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/machine/cp437.hpp"
#include "e2e/bin_folder.hpp"
#include "e2e/e2e_screens.hpp"
#include "e2e/tmux_session.hpp"
#include "figures/statements/month_chart.hpp"
#include "figures/statements/twelve_months_lines.hpp"
#include "support/program_fixture.hpp"
#include "support/statement_books.hpp"

namespace tallix::testing {
namespace {

// Applied to the captured rows and not to the expected lines, so a line laid out with blanks at
// its end would not match.
std::string trimmed_end(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

class OwnersViewEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::tmux_available()) {
      GTEST_SKIP() << "tmux is not installed: the end-to-end tests drive the "
                      "programs in a tmux pane";
    }
    // One set of books is written where the program will read it and also loaded in memory, so the
    // expected screens are worked out from the same accounts.
    const FiguresBooks books = statement_books(6);
    books.write_into(data.path());
    MemoryStorage storage;
    books.put_into(storage);
    LoadResult loaded = load_books(storage);
    ASSERT_TRUE(loaded.books);
    figures.emplace(std::move(*loaded.books));
    months = twelve_months(*figures);
  }

  // The rows the screen shows from row 6: the window's lines.
  static void expect_window(const PaneText& pane, const ListingLines& window) {
    // Heading and body share this counter: with a heading of three lines, the body is compared
    // from row 4.
    int row = 1;
    for (const std::string& line : window.heading) {
      EXPECT_EQ(trimmed_end(pane.row(row)), cp437_to_utf8(line)) << row;
      ++row;
    }
    for (const std::string& line : window.body()) {
      // Body lines that would fall below row 20 are not compared, so a long window is checked for
      // its upper part.
      if (row > 20) break;
      EXPECT_EQ(trimmed_end(pane.row(row)), cp437_to_utf8(line)) << row;
      ++row;
    }
  }

  TempFolder data;
  std::optional<Figures> figures;
  TwelveMonths months;
};

TEST_F(OwnersViewEndToEnd, TheMonthsMoveByACycleAndTheChartFollows) {
  const CalendarDate today = read_books_date(tallix::testing::today()).value();
  TmuxSession session(data.path(), {(kBinFolder / "reports").string()});
  ASSERT_TRUE(session.wait_for_text("<8>  Owner's View"));
  session.type("8");
  ASSERT_TRUE(session.wait_for_text("To (S)creen or (P)rinter - "));
  session.type("S");
  // The subtitle is waited for before the capture; without that the pane could still hold the
  // screen before the key took effect.
  ASSERT_TRUE(session.wait_for_row(2, "Cycles 1 to 4 - January to April"));
  expect_window(session.capture(),
                twelve_months_window(*figures, months, today, 1));
  // A key moves the window by one cycle, so three of them lead from cycle 1 to cycle 4, and the
  // Left below goes back to 3.
  for (int i = 0; i < 3; ++i) session.send_key("Right");
  ASSERT_TRUE(session.wait_for_row(2, "Cycles 4 to 7 - April to July"));
  expect_window(session.capture(),
                twelve_months_window(*figures, months, today, 4));
  session.send_key("Left");
  ASSERT_TRUE(session.wait_for_row(2, "Cycles 3 to 6 - March to June"));
  expect_window(session.capture(),
                twelve_months_window(*figures, months, today, 3));

  session.send_key("Enter");
  ASSERT_TRUE(session.wait_for_row(2, std::string(kChartSubtitle)));
  ASSERT_TRUE(session.wait_for_text("Hit Return to Continue"));
  const PaneText chart = session.capture();
  const std::vector<std::string> rows = month_chart_rows(months);
  // The chart is set against the bottom, its last line on row 21: 18 lines would start at row 22 -
  // 18 = 4.
  int row = 22 - static_cast<int>(rows.size());
  for (const std::string& line : rows) {
    EXPECT_EQ(trimmed_end(chart.row(row)), cp437_to_utf8(line)) << row;
    ++row;
  }
  // The loop leaves the counter at 22, so this looks at row 19, the third line from the chart's
  // end, for the corner of its axis.
  EXPECT_NE(chart.row(row - 3).find("└─"), std::string::npos);
  EXPECT_NE(chart.dump().find("██"), std::string::npos);
  // A first Enter led from the months to the chart; this one leads back to the menu.
  session.send_key("Enter");
  ASSERT_TRUE(session.wait_for_text("<8>  Owner's View"));
  session.type("X");
  EXPECT_TRUE(session.wait_for_text("** MAIN MENU **"));
}

}  // namespace
}  // namespace tallix::testing
