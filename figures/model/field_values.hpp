#pragma once

#include <optional>
#include <string_view>

#include "figures/model/amount.hpp"

namespace tallix {

// The value of a number field: a text of digits alone (blanks around it) is
// read at once, exactly as the numeric value reads it; anything else is read
// by the numeric value itself. None beyond the number range.
std::optional<float> field_value(std::string_view text);

// Whether a value within the range of int is a whole number.
inline bool whole_value(float value) {
  return static_cast<float>(static_cast<int>(value)) == value;
}

// An amount as the figures count it: exact when plain, else the value the
// activity report reads from the text, rounded to the places of the books.
// A text beyond the number range counts as 0.
Amount counted_amount(std::string_view text,
                      const std::optional<PlainDecimal>& plain, int places);
// The same for a text not yet read as a plain decimal (a budget field).
Amount counted_amount(std::string_view text, int places);

}  // namespace tallix
