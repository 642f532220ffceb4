/*
 * Turns stored numbers and typed text into a month number from 1 to 12, or into nothing. Each way
 * in checks the range before it builds a Cycle, so the month table can be asked without a further
 * check. Typed text passes typed_cycle_number first, which lets 0 through, and then Cycle::of,
 * which drops it.
 */
#include "books/cycle.hpp"

#include <cmath>

#include "books/cycle_months.hpp"
#include "common/machine/whole_number.hpp"

namespace tallix {

namespace {

constexpr int kCycles = 12;

}  // namespace

std::optional<Cycle> Cycle::of(int number) {
  if (number < 1 || number > kCycles) return std::nullopt;
  return Cycle(number);
}

std::optional<Cycle> Cycle::stored(float value) {
  for (int number = 1; number <= kCycles; ++number) {
    // Whole numbers this small are exact in a float, so plain equality is enough.
    if (value == static_cast<float>(number)) return Cycle(number);
  }
  return std::nullopt;
}

std::optional<Cycle> Cycle::nearest(float value) {
  // The range is tested after rounding: 0.5 becomes 1 and is taken, 12.5 becomes 13 and is not.
  const float rounded = std::round(value);
  // The comparison also keeps NaN out, and the cast below in range.
  if (!(rounded >= 1.0F && rounded <= static_cast<float>(kCycles))) {
    return std::nullopt;
  }
  return Cycle(static_cast<int>(rounded));
}

std::optional<Cycle> Cycle::typed(std::string_view answer) {
  const std::optional<int> number = typed_cycle_number(answer);
  return number ? of(*number) : std::nullopt;
}

std::string_view Cycle::abbreviation() const {
  return month_abbreviation(number_);
}

std::string_view Cycle::name() const { return month_name(number_); }

std::string_view month_shown(float cycle) {
  const std::optional<Cycle> month = Cycle::nearest(cycle);
  return month ? month->abbreviation() : std::string_view{};
}

std::optional<int> typed_cycle_number(std::string_view text) {
  const std::optional<int> number = whole_number(text);
  if (!number || *number > kCycles) return std::nullopt;
  return number;
}

}  // namespace tallix
