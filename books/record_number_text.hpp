#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tallix {

// The whole numbers of the reconciliation's records (a transaction's
// number, a statement's): right-aligned digits in a field of `width`.
std::string record_number_text(int number, int width);
// The value of such a field: blanks around one to `width` digits, at least
// 1; none for anything else.
std::optional<int> record_number_value(std::string_view text);

}  // namespace tallix
