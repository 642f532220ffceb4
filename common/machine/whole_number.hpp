#pragma once

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace tallix {

// The whole text as a number not below zero ("0", "12", "007"), or none
// where it is empty, any of it is no digit (a sign or a blank too) or the
// number is beyond an int.
inline std::optional<int> whole_number(std::string_view text) {
  if (text.empty()) return std::nullopt;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  int value = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

}  // namespace tallix
