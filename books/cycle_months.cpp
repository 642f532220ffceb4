/*
 * Looks up the names of a month by its cycle number in one constant table. Both lookups go through
 * month_of, which checks the range, and turn its null into an empty view. The views point at
 * string literals, so they stay valid for the whole run.
 */
#include "books/cycle_months.hpp"

#include <array>

namespace tallix {

namespace {

struct Month {
  std::string_view abbreviation;
  std::string_view name;
};

constexpr std::array<Month, 12> kMonths = {{
    {"JAN", "January"},
    {"FEB", "February"},
    {"MAR", "March"},
    {"APR", "April"},
    {"MAY", "May"},
    {"JUN", "June"},
    {"JUL", "July"},
    {"AUG", "August"},
    {"SEP", "September"},
    {"OCT", "October"},
    {"NOV", "November"},
    {"DEC", "December"},
}};

const Month* month_of(int cycle) {
  if (cycle < 1 || cycle > 12) return nullptr;
  // Cycle 1 stands at index 0, cycle 12 at index 11.
  return &kMonths[static_cast<std::size_t>(cycle - 1)];
}

}  // namespace

std::string_view month_abbreviation(int cycle) {
  const Month* month = month_of(cycle);
  return month != nullptr ? month->abbreviation : std::string_view{};
}

std::string_view month_name(int cycle) {
  const Month* month = month_of(cycle);
  return month != nullptr ? month->name : std::string_view{};
}

}  // namespace tallix
