#pragma once

// Text the expectations are built from: fields of a fixed width and runs of
// one glyph.

#include <cstddef>
#include <string>
#include <string_view>

namespace tallix::testing {

// A text cut or blank-padded to its field's width.
inline std::string padded(std::string_view text, std::size_t width) {
  std::string field(text.substr(0, width));
  field.resize(width, ' ');
  return field;
}

// The glyph (one or more UTF-8 bytes) `count` times.
inline std::string repeated(std::string_view glyph, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += glyph;
  }
  return text;
}

}  // namespace tallix::testing
