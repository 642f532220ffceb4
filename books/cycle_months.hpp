#pragma once

#include <string_view>

namespace tallix {

// The books' year runs in twelve cycles, cycle k the k-th month: the
// months' names for cycles 1 to 12, stated once. The lists that run over
// the twelve cycles read them here; a cycle read from the books or typed is
// a `Cycle` (books/cycle.hpp), which names its month from this table.

// "JAN" ... "DEC"; empty outside 1 to 12.
std::string_view month_abbreviation(int cycle);
// "January" ... "December"; empty outside 1 to 12.
std::string_view month_name(int cycle);

}  // namespace tallix
