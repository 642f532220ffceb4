#pragma once

#include <string_view>

namespace tallix {

// The month name table, entries 0 to 12: the empty text, then "JAN" to
// "DEC". It is indexed by a cycle rounded to the nearest whole number,
// halves away from zero; a cycle that rounds to anything outside 0 to 12
// has no month name either.
std::string_view month_name(float cycle);

}  // namespace tallix
