/*
 * Pins down how strictly numbers are read from text, first by whole_number alone, then by three
 * readers of the books with bounds and layouts of their own. Two tests walk tables in which
 * std::nullopt marks a refused text; the last makes single calls.
 */
#include "common/machine/whole_number.hpp"

#include <gtest/gtest.h>

#include <string>

#include "books/closed_cycles_record.hpp"
#include "books/equity_range_record.hpp"
#include "books/record_number_text.hpp"

namespace tallix::testing {
namespace {

TEST(WholeNumber, DigitsOnlyAndWithinAnInt) {
  struct Case {
    std::string text;
    std::optional<int> value;
  };
  const Case cases[] = {
      {"0", 0},
      {"12", 12},
      {"007", 7},
      {"2147483647", 2147483647},
      {"2147483648", std::nullopt},  // beyond an int
      {"", std::nullopt},
      {"-0", std::nullopt},  // a sign is no digit
      {"-1", std::nullopt},
      {"+1", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"1a", std::nullopt},
      {"1.0", std::nullopt},
  };
  for (const Case& c : cases) {
    // The quotes make leading and trailing blanks visible in a failure message.
    SCOPED_TRACE("\"" + c.text + "\"");
    EXPECT_EQ(whole_number(c.text), c.value);
  }
}

// The small records of the books read their numbers through it, each in
// its own bounds.
TEST(WholeNumber, TheClosedCyclesRecordHoldsACycleFrom0To12) {
  struct Case {
    std::string record;
    std::optional<int> through;
  };
  // Being in range is not enough: " 012 " is refused for its leading zero, though whole_number
  // takes "007" as 7, and " 3" is refused where the five-character "3    " is read.
  const Case cases[] = {
      {" 0   ", 0},
      {" 12  ", 12},
      {"3    ", 3},
      {"     ", std::nullopt},
      {" 13  ", std::nullopt},
      {"-0   ", std::nullopt},
      {" 012 ", std::nullopt},
      {" 1 2 ", std::nullopt},
      {" 3", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + c.record + "\"");
    EXPECT_EQ(decode_closed_cycles(c.record), c.through);
  }
  for (int through = 0; through <= 12; ++through) {
    EXPECT_EQ(decode_closed_cycles(encode_closed_cycles(through)), through);
  }
}

TEST(WholeNumber, TheEquityRangeAsTypedAndTheRecordNumbers) {
  EXPECT_EQ(equity_range_of(" 1500")->first_account, 1500);
  // Blank text still gives a range, only without a first account; the refused texts below give no
  // range at all.
  EXPECT_EQ(equity_range_of("    ")->first_account, std::nullopt);
  EXPECT_FALSE(equity_range_of("-0"));
  EXPECT_FALSE(equity_range_of("+150"));
  EXPECT_FALSE(equity_range_of("01500"));

  EXPECT_EQ(record_number_value("    42"), 42);
  EXPECT_EQ(record_number_value("999999"), 999999);
  // Zero is a whole number but no record number.
  EXPECT_EQ(record_number_value("     0"), std::nullopt);
  EXPECT_EQ(record_number_value("    -0"), std::nullopt);
  EXPECT_EQ(record_number_value("1000000"), std::nullopt);
  EXPECT_EQ(record_number_value("  4 2 "), std::nullopt);
}

}  // namespace
}  // namespace tallix::testing
