/*
 * Checks how lines_below_box lays lines on the console, from row 13 at column 20, by reading the
 * rows back from a ProgramFixture: a long line is cut and surplus lines are dropped.
 */
#include "common/screens/box_questions.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_fixture.hpp"

namespace tallix::testing {
namespace {

const std::string kIndent(19, ' ');  // the lines start at column 20

TEST(BoxQuestions, LinesBelowTheBoxEndInDotsWhereTheirRowEnds) {
  struct Case {
    const char* name;
    std::string line;
    std::string shown;
  };
  // Columns 20 to 79 hold 60 characters. A line of 61 keeps its first 57 and gets three dots,
  // which fills the 60 again.
  const Case cases[] = {
      {"short", "Nothing was written.", "Nothing was written."},
      {"to column 79", std::string(60, 'a'), std::string(60, 'a')},
      {"one longer", std::string(61, 'b'), std::string(57, 'b') + "..."},
      {"far longer", std::string(200, 'c'), std::string(57, 'c') + "..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramFixture fixture;
    lines_below_box(fixture.console, {c.line});
    EXPECT_EQ(fixture.row(13), kIndent + c.shown);
  }
}

TEST(BoxQuestions, LinesBelowTheBoxStopAtRow22) {
  ProgramFixture fixture;
  std::vector<std::string> lines;
  // Rows 13 to 22 take ten lines, so the last two of these twelve are dropped.
  for (int n = 1; n <= 12; ++n) lines.push_back("line " + std::to_string(n));
  lines_below_box(fixture.console, lines);
  EXPECT_EQ(fixture.row(13), kIndent + "line 1");
  EXPECT_EQ(fixture.row(22), kIndent + "line 10");
  EXPECT_EQ(fixture.row(23), "");
}

}  // namespace
}  // namespace tallix::testing
