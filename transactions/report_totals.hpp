#pragma once

#include <string_view>

namespace tallix {

// The numeric value of a text formed in double precision and not rounded
// to single: blanks, tabs and line feeds skipped anywhere, an optional
// sign, digits with at most one point, an optional E or D exponent, or a
// whole number after "&H" or "&O". A text with no digits gives 0; a value
// beyond the single range is the error stop "Overflow".
double double_numeric_value(std::string_view text);

// One addition to a total of the activity report: the total widened to
// double, the amount's value in double precision added, the sum rounded
// back to single. A sum beyond the single range is the error stop
// "Overflow".
float add_to_total(float total, std::string_view amount);

}  // namespace tallix
