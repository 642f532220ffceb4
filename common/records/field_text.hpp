#pragma once

#include <string_view>

namespace tallix {

// A field's text without its padding: the blanks behind it, and the zero
// bytes a record beyond its file's end reads as.
constexpr std::string_view without_padding(std::string_view field) {
  while (!field.empty() && (field.back() == ' ' || field.back() == '\0')) {
    field.remove_suffix(1);
  }
  return field;
}

// The same, without the blanks (and zero bytes) in front of it as well.
constexpr std::string_view trimmed_field(std::string_view field) {
  field = without_padding(field);
  while (!field.empty() && (field.front() == ' ' || field.front() == '\0')) {
    field.remove_prefix(1);
  }
  return field;
}

}  // namespace tallix
