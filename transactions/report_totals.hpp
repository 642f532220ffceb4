#pragma once

#include <string_view>

#include "machine/number_text.hpp"

namespace tallix {

// One addition to a total of the activity report: the total widened to
// double, the amount's value in double precision added, the sum rounded
// back to single. The amount may lie beyond the single range (or even the
// double range: infinite); a sum beyond it is the error stop "Overflow".
float add_to_total(float total, std::string_view amount);
// The same with the amount's value already read in double precision.
float add_to_total(float total, double amount);

}  // namespace tallix
