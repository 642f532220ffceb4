#pragma once

#include <string>
#include <string_view>

namespace tallix {

// A field as the user typed it: without the blanks that pad it, or the
// zero bytes of a record the file does not hold.
inline std::string field_text(std::string_view field) {
  while (!field.empty() && (field.back() == ' ' || field.back() == '\0')) {
    field.remove_suffix(1);
  }
  while (!field.empty() && (field.front() == ' ' || field.front() == '\0')) {
    field.remove_prefix(1);
  }
  return std::string(field);
}

}  // namespace tallix
