#pragma once

#include <optional>
#include <string_view>

namespace tallix {

// The numeric value of an account number the user typed; none when it lies
// beyond the single-precision range ("1E99"), which the account screens
// refuse like any other number they cannot use instead of ending the program.
std::optional<float> typed_number_value(std::string_view typed);

}  // namespace tallix
