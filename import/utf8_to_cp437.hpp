#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tallix {

// UTF-8 text as code page 437, cut to `most` characters: a character with
// no glyph there, or a byte that is no UTF-8, becomes "?".
std::string utf8_to_cp437(std::string_view text, std::size_t most);

}  // namespace tallix
