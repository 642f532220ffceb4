#pragma once

#include <string_view>

namespace tallix {

// The small readings of plain text that the rules file and the CSV fields
// share.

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

}  // namespace tallix
