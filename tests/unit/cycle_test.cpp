// A cycle of the books' year: what each reading makes of a stored or typed
// cycle (set-up stores the current cycle unchecked), its month names, and
// whether it lies in a closed month.

#include "books/cycle.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "books/closed_cycles.hpp"

namespace tallix::testing {
namespace {

// Turns a cycle into its number and keeps "no cycle" as no value, so one comparison covers both
// the number and the refusal.
std::optional<int> number_of(std::optional<Cycle> cycle) {
  return cycle ? std::optional<int>(cycle->number()) : std::nullopt;
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

TEST(Cycle, AStoredCycleIsOneOnlyAsAWholeNumberFrom1To12) {
  // A stored value is never rounded: 2.5 is no cycle here, while Cycle::nearest makes 3 of it.
  // NaN, infinity and 1e30 must be turned away before any conversion to int, since converting a
  // float that does not fit is undefined.
  const struct {
    float stored;
    std::optional<int> cycle;
  } cases[] = {
      {1.0F, 1},
      {4.0F, 4},
      {12.0F, 12},
      {0.0F, std::nullopt},
      {13.0F, std::nullopt},
      {2.5F, std::nullopt},
      {-1.0F, std::nullopt},
      {kNaN, std::nullopt},
      {kInfinity, std::nullopt},
      {1e30F, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(number_of(Cycle::stored(c.stored)), c.cycle) << c.stored;
  }
}

TEST(Cycle, TheMonthShownIsTheNearestCycleHalvesAwayFromZero) {
  const struct {
    float cycle;
    std::string_view month;
  } cases[] = {
      {1, "JAN"},      {12, "DEC"},     {2.5F, "MAR"}, {0.5F, "JAN"},
      {12.49F, "DEC"}, {0, ""},         {-0.4F, ""},   {12.5F, ""},
      {13, ""},        {-1, ""},        {1e30F, ""},   {-1e30F, ""},
      {kNaN, ""},      {kInfinity, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(month_shown(c.cycle), c.month) << c.cycle;
    EXPECT_EQ(number_of(Cycle::nearest(c.cycle)).has_value(), !c.month.empty())
        << c.cycle;
  }
}

TEST(Cycle, ATypedCycleIsDigitsAloneAndEveryCycleIsZero) {
  const struct {
    // Leading zeros are allowed at any length, so the text's length does not decide: thirteen
    // characters can be 7. Twenty nines must be refused without overflowing. Signs, blanks, points
    // and exponents are refused even where the number would be a cycle.
    std::string_view typed;
    std::optional<int> number;  // typed_cycle_number
  } cases[] = {
      {"0", 0},
      {"00", 0},
      {"1", 1},
      {"03", 3},
      {"12", 12},
      {"012", 12},
      {"0000000000007", 7},
      {"", std::nullopt},
      {"13", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"-1", std::nullopt},
      {"-0", std::nullopt},
      {"+3", std::nullopt},
      {" 3", std::nullopt},
      {"3 ", std::nullopt},
      {"3.0", std::nullopt},
      {"3x", std::nullopt},
      {"1E1", std::nullopt},
      {"x", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(typed_cycle_number(c.typed), c.number) << '"' << c.typed << '"';
    // A question of one cycle refuses 0 as well.
    const std::optional<int> one =
        c.number && *c.number != 0 ? c.number : std::nullopt;
    EXPECT_EQ(number_of(Cycle::typed(c.typed)), one) << '"' << c.typed << '"';
  }
}

TEST(Cycle, ACycleNamesItsMonthBothWays) {
  const struct {
    int number;
    std::string_view abbreviation;
    std::string_view name;
  } cases[] = {
      {1, "JAN", "January"},
      {3, "MAR", "March"},
      {12, "DEC", "December"},
  };
  for (const auto& c : cases) {
    const std::optional<Cycle> cycle = Cycle::of(c.number);
    ASSERT_TRUE(cycle) << c.number;
    EXPECT_EQ(cycle->abbreviation(), c.abbreviation);
    EXPECT_EQ(cycle->name(), c.name);
    EXPECT_EQ(cycle->value(), static_cast<float>(c.number));
  }
  // The numbers just outside 1 to 12 give no cycle, so code holding a Cycle need not check its
  // range again.
  EXPECT_FALSE(Cycle::of(0));
  EXPECT_FALSE(Cycle::of(13));
  EXPECT_LT(*Cycle::of(2), *Cycle::of(11));
}

TEST(ClosedCycles, AStoredCycleLiesInAClosedMonthByItsWholePart) {
  // Cycles up to and including 3 are closed. 3.9 counts as 3 and is closed, and anything below 1
  // is closed as well. NaN counts as open.
  const ClosedCycles closed{3};
  const struct {
    float cycle;
    bool closed;
  } cases[] = {
      {1, true}, {3, true},      {3.9F, true}, {4, false},     {12, false},
      {0, true}, {-1e30F, true}, {13, false},  {1e30F, false}, {kNaN, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(closed.closed(c.cycle), c.closed) << c.cycle;
  }
  EXPECT_TRUE(closed.closed(*Cycle::of(3)));
  EXPECT_FALSE(closed.closed(*Cycle::of(4)));
  // Books without the record lock nothing.
  EXPECT_FALSE(ClosedCycles{}.closed(1.0F));
  EXPECT_FALSE(ClosedCycles{}.closed(*Cycle::of(1)));
}

// The closed cycle is told by its whole part, so 2.5 reads as 2. The current cycle may be a number
// no int can hold and is then written with an exponent.
TEST(ClosedCycles, TheRefusalNamesTheWholePartOfEitherCycle) {
  EXPECT_EQ(closed_cycle_refusal(2.5F, 4.0F),
            "** Cycle 2 is closed: reopen it in Periods, or correct it with "
            "an entry in cycle 4 **");
  // A current cycle far outside any int is still told, not cast.
  EXPECT_EQ(closed_cycle_refusal(1.0F, 9e37F),
            "** Cycle 1 is closed: reopen it in Periods, or correct it with "
            "an entry in cycle 9E+37 **");
}

}  // namespace
}  // namespace tallix::testing
