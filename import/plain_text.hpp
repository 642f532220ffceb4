#pragma once

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace tallix {

// The small readings of plain text that the rules file, the CSV fields and
// the import log share.

// The text without the blanks and tabs before and after it.
constexpr std::string_view without_blanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
    text.remove_prefix(1);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
    text.remove_suffix(1);
  }
  return text;
}

// The whole text as a number not below zero ("0", "12"), or none where any
// of it is no digit or the number is beyond an int.
inline std::optional<int> whole_number(std::string_view text) {
  int value = -1;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0) {
    return std::nullopt;
  }
  return value;
}

}  // namespace tallix
