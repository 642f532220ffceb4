// The pages of the report program's listings: how many lines a screen page
// and a printed page hold under headings of different heights, where the
// screen waits, and the bytes the printer gets.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "reports/paged_listing.hpp"
#include "support/program_fixture.hpp"

namespace tallix::testing {
namespace {

// Checks where listings break into pages by running print_listing on a screen or printer device
// and reading what arrived. The tests of page stops lean on the script running out: with no key
// left a wait throws ScriptEnded and the page stays on the screen to be read. After one Return is
// typed, the listing is run again from its start and stops a page later. The printer tests type no
// keys and compare the bytes sent with the text expected.
ListingOutput to_screen(ProgramFixture& fixture) {
  return ListingOutput{std::make_unique<ScreenDevice>(fixture.console), 'S'};
}

ListingOutput to_printer(ProgramFixture& fixture) {
  return ListingOutput{std::make_unique<PrinterDevice>(fixture.printer), 'P'};
}

std::vector<std::string> numbered_lines(int count, const std::string& word) {
  std::vector<std::string> lines;
  for (int n = 1; n <= count; ++n) {
    lines.push_back(word + " " + std::to_string(n));
  }
  return lines;
}

// The title is there even for a height of 1 or less; the rows after it carry their own row number,
// so row 4 reads "Head 4".
std::vector<std::string> heading_of(int height) {
  std::vector<std::string> heading = {"Title - ACME Date: 03-07-1986"};
  for (int n = 2; n <= height; ++n) {
    heading.push_back("Head " + std::to_string(n));
  }
  return heading;
}

TEST(ReportListingPages, ScreenPagesFillTheRowsBelowTheHeadingToRow20) {
  struct Case {
    int heading_height;
    int lines;
    int first_stop_last_line;  // the line on row 20 at the first stop
  };
  // Heading and lines share rows 1 to 20, so 4 heading rows leave 16 lines, 5 leave 15 and 7 leave
  // 13. The counts sit at and past the limit: 16 lines fill the page exactly, 17 leave one over.
  const Case cases[] = {{4, 16, 16}, {4, 17, 16}, {5, 40, 15}, {7, 14, 13}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.heading_height << " heading rows, "
                                      << c.lines << " lines");
    ProgramFixture fixture;
    EXPECT_THROW(print_listing(fixture.console, to_screen(fixture),
                               heading_of(c.heading_height),
                               numbered_lines(c.lines, "Line")),
                 ScriptEnded);
    EXPECT_EQ(fixture.row(1), "Title - ACME Date: 03-07-1986");
    EXPECT_EQ(fixture.row(c.heading_height),
              c.heading_height == 1
                  ? "Title - ACME Date: 03-07-1986"
                  : "Head " + std::to_string(c.heading_height));
    EXPECT_EQ(fixture.row(c.heading_height + 1), "Line 1");
    EXPECT_EQ(fixture.row(20),
              "Line " + std::to_string(c.first_stop_last_line));
    EXPECT_EQ(fixture.row(21), "");
    // RETURN in capitals marks a stop between pages; the final prompt is spelled "Return". A page
    // filled exactly by the last of 16 lines gets the capital form as well.
    EXPECT_EQ(fixture.row(22), "Hit RETURN to Continue");

    // The next page goes on below the heading, which stays.
    fixture.terminal.enter();
    EXPECT_THROW(print_listing(fixture.console, to_screen(fixture),
                               heading_of(c.heading_height),
                               numbered_lines(c.lines, "Line")),
                 ScriptEnded);
    EXPECT_EQ(fixture.row(1), "Title - ACME Date: 03-07-1986");
    const int next = c.first_stop_last_line + 1;
    EXPECT_EQ(fixture.row(c.heading_height + 1),
              next <= c.lines ? "Line " + std::to_string(next) : "");
  }
}

TEST(ReportListingPages, ScreenEndsWithTheFinalPromptOnRow22) {
  ProgramFixture fixture;
  fixture.terminal.enter();
  // Returns instead of throwing: a listing shorter than a page waits once, at its end.
  print_listing(fixture.console, to_screen(fixture), heading_of(4),
                numbered_lines(3, "Line"));
  const Screen& last = fixture.terminal.presented().back();
  EXPECT_EQ(last.row_text(7).substr(0, 6), "Line 3");
  EXPECT_EQ(last.row_text(22).substr(0, 23), "Hit Return to Continue ");
  EXPECT_EQ(fixture.terminal.keys_left(), 0U);
  EXPECT_TRUE(fixture.printer.listings.empty());
}

TEST(ReportListingPages, ALineTooLongForItsRowGoesWholeOntoTheNextPage) {
  ProgramFixture fixture;
  // These fill rows 5 to 19 and leave row 20 free, one row for a line that needs two.
  std::vector<std::string> lines = numbered_lines(15, "Line");
  lines.push_back(std::string(85, 'x'));  // two rows: 16 and 17 of 16
  EXPECT_THROW(
      print_listing(fixture.console, to_screen(fixture), heading_of(4), lines),
      ScriptEnded);
  EXPECT_EQ(fixture.row(19), "Line 15");
  // Blank rather than holding the first 80 characters: a line is not divided between two pages.
  EXPECT_EQ(fixture.row(20), "");
  EXPECT_EQ(fixture.row(22), "Hit RETURN to Continue");
  fixture.terminal.enter();
  EXPECT_THROW(
      print_listing(fixture.console, to_screen(fixture), heading_of(4), lines),
      ScriptEnded);
  EXPECT_EQ(fixture.row(5), std::string(80, 'x'));
  EXPECT_EQ(fixture.row(6), "xxxxx");
  EXPECT_EQ(fixture.row(22), "Hit Return to Continue");
}

TEST(ReportListingPages, LinesKeptTogetherGoOnTheNextPageWhenTheyDoNotFit) {
  ProgramFixture fixture;
  LineGroups groups;
  // Each line is a group of its own, so a page may end after any of them; the pair added below has
  // to stay together.
  for (const std::string& line : numbered_lines(15, "Line")) {
    groups.push_back({line});
  }
  groups.push_back({"Group first", "Group second"});  // rows 20 and 21 of 20
  EXPECT_THROW(
      print_listing(fixture.console, to_screen(fixture), heading_of(4), groups),
      ScriptEnded);
  EXPECT_EQ(fixture.row(19), "Line 15");
  // The first line of the pair would have fitted here, but it moves on with the second.
  EXPECT_EQ(fixture.row(20), "");
  EXPECT_EQ(fixture.row(22), "Hit RETURN to Continue");
  fixture.terminal.enter();
  EXPECT_THROW(
      print_listing(fixture.console, to_screen(fixture), heading_of(4), groups),
      ScriptEnded);
  EXPECT_EQ(fixture.row(5), "Group first");
  EXPECT_EQ(fixture.row(6), "Group second");
  EXPECT_EQ(fixture.row(22), "Hit Return to Continue");
}

// A form feed opens the page and each line ends in CR LF. When last is below first, as with 1 and
// 0 for the empty listing, the page is the heading alone.
std::string printed_page(const std::vector<std::string>& heading, int first,
                         int last) {
  std::string bytes = "\f";
  for (const std::string& line : heading) {
    bytes += line + "\r\n";
  }
  for (int n = first; n <= last; ++n) {
    bytes += "Line " + std::to_string(n) + "\r\n";
  }
  return bytes;
}

TEST(ReportListingPages, PrintedPagesHold51LinesEachUnderTheWholeHeading) {
  struct Case {
    int lines;
    std::string expected;
  };
  const std::vector<std::string> heading = heading_of(5);
  // The 51 lines are counted without the 5 heading rows, so 103 lines make pages of 51, 51 and 1.
  // A listing of exactly 51 ends there, with no heading-only page after it as on the screen.
  const Case cases[] = {
      {0, printed_page(heading, 1, 0)},
      {51, printed_page(heading, 1, 51)},
      {52, printed_page(heading, 1, 51) + printed_page(heading, 52, 52)},
      {103, printed_page(heading, 1, 51) + printed_page(heading, 52, 102) +
                printed_page(heading, 103, 103)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    ProgramFixture fixture;
    // Nothing is typed, so a wait for a key would throw ScriptEnded and fail the test.
    print_listing(fixture.console, to_printer(fixture), heading,
                  numbered_lines(c.lines, "Line"));
    ASSERT_EQ(fixture.printer.listings.size(), 1U);
    const std::vector<std::uint8_t>& bytes = fixture.printer.listings[0];
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.expected);
    EXPECT_EQ(fixture.terminal.keys_left(), 0U);
  }
}

TEST(ReportListingPages, PrintedLinesAreNeverCut) {
  ProgramFixture fixture;
  // 70 + 1 + 30 = 101 characters, wider than the screen's 80 columns and with a blank where a line
  // could be broken; the printer must still get it in one piece.
  const std::string wide = std::string(70, 'a') + " " + std::string(30, 'b');
  print_listing(fixture.console, to_printer(fixture), {"Title"}, {wide});
  const std::vector<std::uint8_t>& bytes = fixture.printer.listings.at(0);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
            "\fTitle\r\n" + wide + "\r\n");
}

}  // namespace
}  // namespace tallix::testing
