#include "book_screens/month_names.hpp"

#include <array>
#include <cmath>

namespace tallix {

namespace {

constexpr std::array<std::string_view, 13> kMonthNames = {
    "",    "JAN", "FEB", "MAR", "APR", "MAY", "JUN",
    "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

}  // namespace

std::string_view month_name(float cycle) {
  const float rounded = std::round(cycle);
  // A stored cycle is typed unchecked in set-up; never look outside the
  // table (the comparison also keeps NaN out).
  if (!(rounded >= 0.0F && rounded <= 12.0F)) {
    return kMonthNames[0];
  }
  return kMonthNames[static_cast<std::size_t>(rounded)];
}

}  // namespace tallix
