#pragma once

#include <string_view>

namespace tallix {

// The books' year runs in twelve cycles, cycle k the k-th month: the
// months' names for cycles 1 to 12, stated once.

// "JAN" ... "DEC"; empty outside 1 to 12.
std::string_view month_abbreviation(int cycle);
// "January" ... "December"; empty outside 1 to 12.
std::string_view month_name(int cycle);
// The abbreviation of a cycle as stored, rounded to the nearest whole
// number (halves away from zero): a stored cycle is typed unchecked in
// set-up, and one that rounds to anything outside 1 to 12 (NaN too) has no
// month.
std::string_view nearest_month_abbreviation(float cycle);

}  // namespace tallix
