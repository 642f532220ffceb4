#include "books/cycle_months.hpp"

#include <array>
#include <cmath>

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

std::string_view nearest_month_abbreviation(float cycle) {
  const float rounded = std::round(cycle);
  // The comparison also keeps NaN out.
  if (!(rounded >= 1.0F && rounded <= 12.0F)) return {};
  return month_abbreviation(static_cast<int>(rounded));
}

}  // namespace tallix
