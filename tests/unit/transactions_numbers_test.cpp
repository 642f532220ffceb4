// The transaction program's pure pieces: the month name table and the
// double-precision reading behind the activity report's totals.

#include <gtest/gtest.h>

#include "machine/error_stop.hpp"
#include "machine/number_text.hpp"
#include "transactions/activity_report.hpp"
#include "transactions/month_names.hpp"

namespace tallix::testing {
namespace {

TEST(MonthName, RoundedCycleIndexesTheTableAndNothingOutsideIt) {
  struct Case {
    float cycle;
    std::string_view name;
  };
  const Case cases[] = {
      {1, "JAN"},      {12, "DEC"}, {2.5F, "MAR"}, {0.5F, "JAN"},
      {12.49F, "DEC"}, {0, ""},     {-0.4F, ""},   {12.5F, ""},
      {13, ""},        {-1, ""},    {1e30F, ""},   {-1e30F, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(month_name(c.cycle), c.name) << c.cycle;
  }
}

TEST(DoubleNumericValue, ReadsLikeTheNumberReadingWithoutItsRounding) {
  // Rounded to single, the value is the one every other reading gives.
  for (const char* text :
       {"",      "-",    "12abc",     " 1 2",     "3.5E2", "2D1",
        "-0.25", "&HFF", "&o17",      "1,250.00", ".5",    "5.",
        "3E",    "3E+",  "1E0000001", "+7",       "0.1",   "16777217",
        "1E-50", "&",    "\t4\n2"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(static_cast<float>(double_numeric_value(text)),
              numeric_value(text));
  }
  // Only the double keeps what single precision drops.
  EXPECT_EQ(double_numeric_value("0.1"), 0.1);
  EXPECT_EQ(double_numeric_value("1.00000001"), 1.00000001);
  EXPECT_EQ(double_numeric_value("16777217"), 16777217.0);
}

TEST(DoubleNumericValue, BeyondTheSingleRangeIsOverflow) {
  for (const char* text : {"1E39", "-4E38", "1E999999999",
                           "&H1"
                           "00000000000000000000000000000000"}) {
    SCOPED_TRACE(text);
    try {
      double_numeric_value(text);
      ADD_FAILURE() << "no error stop";
    } catch (const ErrorStop& stop) {
      EXPECT_EQ(stop.kind(), StopKind::kOverflow);
    }
  }
  EXPECT_EQ(double_numeric_value("1E-999999999"), 0.0);
}

TEST(AddToTotal, RoundsEachSumBackToSingle) {
  EXPECT_EQ(add_to_total(16777216.0F, "1.00000001"), 16777218.0F);
  EXPECT_EQ(add_to_total(16777216.0F, "1"), 16777216.0F);
  EXPECT_EQ(add_to_total(0.0F, "-12.5"), -12.5F);
  EXPECT_EQ(add_to_total(5.0F, "abc"), 5.0F);
  EXPECT_THROW(add_to_total(3e38F, "3E38"), ErrorStop);
}

}  // namespace
}  // namespace tallix::testing
