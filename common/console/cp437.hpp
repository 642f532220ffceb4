#pragma once

#include <cstdint>
#include <optional>

namespace tallix {

// The one table between code page 437 and Unicode. Every code has a glyph,
// 0-31 and 127 included (0 shows as a blank), so no byte on the screen ever
// reaches the terminal as a control character.
char32_t cp437_to_unicode(std::uint8_t code);

// The code page 437 byte whose glyph is the given character; none when the
// character has no glyph there.
std::optional<std::uint8_t> unicode_to_cp437(char32_t character);

}  // namespace tallix
