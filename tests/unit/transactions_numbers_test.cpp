// The transaction program's pure pieces: the double-precision reading
// behind the activity report's totals.

#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <utility>

#include "common/machine/error_stop.hpp"
#include "common/machine/number_text.hpp"
#include "transactions/activity_report.hpp"

namespace tallix::testing {
namespace {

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

// An amount is taken in double precision without the final rounding to
// single: beyond the single range it is kept, beyond the double range it
// is infinite, and only the total decides "Overflow".
TEST(DoubleNumericValue, BeyondTheSingleRangeIsKept) {
  const double infinity = std::numeric_limits<double>::infinity();
  const std::pair<const char*, double> cases[] = {
      {"2E38", 2e38},
      {"-4E38", -4e38},
      {"1E39", 1e39},
      {"1.7976931348623157E308", 1.7976931348623157e308},
      {"1E309", infinity},
      {"-1E999999999", -infinity},
      {"&H1"
       "00000000000000000000000000000000",
       0x1p128},
      {"1E-50", 1e-50},
      {"1E-999999999", 0.0},
  };
  for (const auto& [text, value] : cases) {
    EXPECT_EQ(double_numeric_value(text), value) << text;
  }
}

TEST(AddToTotal, RoundsEachSumBackToSingle) {
  EXPECT_EQ(add_to_total(16777216.0F, "1.00000001"), 16777218.0F);
  EXPECT_EQ(add_to_total(16777216.0F, "1"), 16777216.0F);
  EXPECT_EQ(add_to_total(0.0F, "-12.5"), -12.5F);
  EXPECT_EQ(add_to_total(5.0F, "abc"), 5.0F);
}

// Only a total beyond the single range stops the report: an amount beyond
// it may be added to one that brings the total back.
TEST(AddToTotal, OnlyATotalBeyondTheRangeIsOverflow) {
  EXPECT_EQ(number_text(add_to_total(add_to_total(0.0F, "-1E38"), "2E38")),
            " 1E+38");
  EXPECT_EQ(add_to_total(1.5e38F, "-3E38"), -1.5e38F);
  EXPECT_EQ(add_to_total(0.0F, "1E-38"), 0.0F);  // below 2^-126
  EXPECT_EQ(add_to_total(1.1754944e-38F, "0"), 1.1754944e-38F);
  for (const auto& [total, amount] :
       std::initializer_list<std::pair<float, const char*>>{
           {1e38F, "1E38"},
           {0.0F, "1.7014118E38"},
           {0.0F, "-3E38"},
           {0.0F, "1E999"},
           {-1e38F, "-1E999"},
       }) {
    SCOPED_TRACE(amount);
    try {
      add_to_total(total, amount);
      ADD_FAILURE() << "no error stop";
    } catch (const ErrorStop& stop) {
      EXPECT_EQ(stop.kind(), StopKind::kOverflow);
    }
  }
}

}  // namespace
}  // namespace tallix::testing
