#include "import/utf8_to_cp437.hpp"

#include <cstdint>
#include <optional>

#include "common/machine/cp437.hpp"

namespace tallix {

namespace {

// The character at `at` and the bytes it takes; none for a byte that starts
// no well-formed character (it then takes one byte).
std::optional<char32_t> next_character(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<std::uint8_t>(text[at]);
  int length = 0;
  char32_t value = 0;
  if (lead < 0x80) {
    ++at;
    return lead;
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07;
  } else {
    ++at;
    return std::nullopt;
  }
  if (at + static_cast<std::size_t>(length) > text.size()) {
    ++at;
    return std::nullopt;
  }
  for (int i = 1; i < length; ++i) {
    const auto next =
        static_cast<std::uint8_t>(text[at + static_cast<std::size_t>(i)]);
    if ((next & 0xC0) != 0x80) {
      ++at;
      return std::nullopt;
    }
    value = (value << 6) | (next & 0x3F);
  }
  const bool overlong =
      (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
  if (overlong || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    ++at;
    return std::nullopt;
  }
  at += static_cast<std::size_t>(length);
  return value;
}

}  // namespace

std::string utf8_to_cp437(std::string_view text, std::size_t most) {
  std::string out;
  std::size_t at = 0;
  while (at < text.size() && out.size() < most) {
    const std::optional<char32_t> character = next_character(text, at);
    std::optional<std::uint8_t> code;
    // Control characters (a line end inside a quoted field) are blanks in a
    // description.
    if (character && (*character < 0x20 || *character == 0x7F)) {
      code = ' ';
    } else if (character) {
      code = unicode_to_cp437(*character);
    }
    out += code ? static_cast<char>(*code) : '?';
  }
  return out;
}

}  // namespace tallix
