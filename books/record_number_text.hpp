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

// A text field of the reconciliation's records without the blanks around
// it (zero bytes are kept: they are no text these records write).
constexpr std::string_view without_blanks_around(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

}  // namespace tallix
