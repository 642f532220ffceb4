#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tallix {

// The one table between code page 437 and Unicode. Every code has a glyph,
// 0-31 and 127 included (0 shows as a blank), so no byte on the screen ever
// reaches the terminal as a control character.
char32_t cp437_to_unicode(std::uint8_t code);

// The code page 437 byte whose glyph is the given character; none when the
// character has no glyph there.
std::optional<std::uint8_t> unicode_to_cp437(char32_t character);

// A code page 437 text as the glyphs it shows, in UTF-8: control codes
// become their pictures, never control characters.
std::string cp437_to_utf8(std::string_view text);
// The same added to the end of `out`, with no text of its own made.
void append_cp437_as_utf8(std::string& out, std::string_view text);

}  // namespace tallix
