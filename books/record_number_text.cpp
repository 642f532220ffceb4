/*
 * Writes whole numbers right-aligned for fixed-width fields and reads them back.
 */
#include "books/record_number_text.hpp"

#include "common/machine/whole_number.hpp"

namespace tallix {

// 42 in a width of 5 gets three blanks before it; a number wider than the field is not cut.
std::string record_number_text(int number, int width) {
  std::string digits = std::to_string(number);
  const auto wanted = static_cast<std::size_t>(width);
  if (digits.size() < wanted) digits.insert(0, wanted - digits.size(), ' ');
  return digits;
}

std::optional<int> record_number_value(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t last = text.find_last_not_of(' ');
  const std::string_view digits = text.substr(first, last - first + 1);
  // Longer texts are refused before conversion, and zero after it.
  if (digits.size() > 6) return std::nullopt;
  const std::optional<int> value = whole_number(digits);
  if (!value || *value == 0) return std::nullopt;
  return value;
}

}  // namespace tallix
