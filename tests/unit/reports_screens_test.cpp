// Pure pieces of the report program's screens: the answer to the cycle
// question, and long lines broken for the screen.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "reports/cycle_question.hpp"
#include "reports/wrapped_lines.hpp"

namespace tallix {
namespace {

// Three results have to be told apart: 0 for every cycle, 1 to 12 for one cycle, and no value for
// an answer that is refused.
TEST(ThroughCycleAnswer, EmptyOrZeroIsEveryCycleAndOneToTwelveIsThatCycle) {
  struct Case {
    std::string answer;
    std::optional<int> cycle;
  };
  // Digits alone are accepted, so a sign, a point or an exponent is refused even where the number
  // would be in range. Leading zeros do not matter: "012" is 12.
  const Case cases[] = {
      {"", 0},
      {"0", 0},
      {"00", 0},
      {"1", 1},
      {"03", 3},
      {"12", 12},
      {"13", std::nullopt},
      {"-1", std::nullopt},
      {"+3", std::nullopt},
      {"3.0", std::nullopt},
      {"3x", std::nullopt},
      {"abc", std::nullopt},
      {"012", 12},
      {"1E1", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(through_cycle_answer(c.answer), c.cycle)
        << '"' << c.answer << '"';
  }
}

TEST(WrappedLines, LongLinesBreakAtBlanksAndGoOnIndented) {
  struct Case {
    std::string text;
    int width;
    std::vector<std::string> lines;
  };
  // The two blanks of the indent count towards the width: "  three four" would be 12 wide. A word
  // longer than the line is cut at the width. In the last case "never" would bring the first line
  // to 80, one over.
  const Case cases[] = {
      {"short", 10, {"short"}},
      {"", 10, {""}},
      {"exactly 10", 10, {"exactly 10"}},
      {"one two three four", 10, {"one two", "  three", "  four"}},
      {"abcdefghijklmnop", 10, {"abcdefghij", "  klmnop"}},
      {"Account record 12 (number 20): the number of account record 2 "
       "again; it is never found",
       79,
       {"Account record 12 (number 20): the number of account record 2 "
        "again; it is",
        "  never found"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wrapped_lines(c.text, c.width), c.lines) << c.text;
  }
}

}  // namespace
}  // namespace tallix
