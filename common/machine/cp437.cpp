#include "common/machine/cp437.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

namespace tallix {

namespace {

// The glyph of every code. 0 is shown as a blank; 1-31 and 127 are the
// picture characters of the PC screen, not control characters.
// clang-format off
constexpr std::array<char32_t, 256> kGlyphs = {
    // 0x00
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•',
    U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    // 0x10
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨',
    U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
    // 0x20
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'',
    U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    // 0x30
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7',
    U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    // 0x40
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G',
    U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    // 0x50
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W',
    U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    // 0x60
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g',
    U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    // 0x70
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w',
    U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'⌂',
    // 0x80
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç',
    U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    // 0x90
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù',
    U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    // 0xA0
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º',
    U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    // 0xB0
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖',
    U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    // 0xC0
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟',
    U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    // 0xD0
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫',
    U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    // 0xE0
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ',
    U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    // 0xF0
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈',
    U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0',
};
// clang-format on

struct GlyphCode {
  char32_t character = 0;
  std::uint8_t code = 0;
};

// Characters that are drawn the same as a glyph of the table and that other
// keyboards produce for it: the sharp s doubles as the beta, the micro sign
// as the mu, the phi as the empty-set sign. Accepted when typed.
// clang-format off
constexpr std::array<GlyphCode, 6> kAliases = {{
    {U'β', 0xE1},       // beta
    {U'μ', 0xE6},       // Greek mu beside the micro sign
    {U'\u2126', 0xEA},  // ohm sign
    {U'∅', 0xED},       // empty set
    {U'ϕ', 0xED},       // phi symbol
    {U'∈', 0xEE},       // element of
}};
// clang-format on

// The reverse table, sorted by character. Code 0 is left out: its blank is
// the glyph of 32, and a typed blank is 32.
constexpr auto kByCharacter = [] {
  std::array<GlyphCode, 255 + kAliases.size()> table{};
  std::size_t next = 0;
  for (std::size_t code = 1; code < kGlyphs.size(); ++code) {
    table[next++] = GlyphCode{kGlyphs[code], static_cast<std::uint8_t>(code)};
  }
  for (const GlyphCode& alias : kAliases) {
    table[next++] = alias;
  }
  std::sort(table.begin(), table.end(),
            [](const GlyphCode& a, const GlyphCode& b) {
              return a.character < b.character;
            });
  return table;
}();

static_assert(std::adjacent_find(kByCharacter.begin(), kByCharacter.end(),
                                 [](const GlyphCode& a, const GlyphCode& b) {
                                   return a.character == b.character;
                                 }) == kByCharacter.end(),
              "every character has at most one code");

}  // namespace

char32_t cp437_to_unicode(std::uint8_t code) { return kGlyphs[code]; }

std::optional<std::uint8_t> unicode_to_cp437(char32_t character) {
  const auto* found = std::lower_bound(
      kByCharacter.begin(), kByCharacter.end(), character,
      [](const GlyphCode& entry, char32_t c) { return entry.character < c; });
  if (found == kByCharacter.end() || found->character != character) {
    return std::nullopt;
  }
  return found->code;
}

namespace {

// Whether every byte is printable ASCII (32 to 126), looked at eight at a
// time: a byte below 32 borrows into its top bit when 32 is taken from it,
// one of 127 or more carries into it when 1 is added (or has it already).
bool printable_ascii(std::string_view text) {
  constexpr std::uint64_t kEach = 0x0101010101010101;
  constexpr std::uint64_t kTops = 0x8080808080808080;
  std::size_t at = 0;
  for (; at + 8 <= text.size(); at += 8) {
    std::uint64_t eight = 0;
    std::memcpy(&eight, text.data() + at, 8);
    if (((eight - 32 * kEach) | (eight + kEach) | eight) & kTops) return false;
  }
  for (; at < text.size(); ++at) {
    if (text[at] < 32 || text[at] > 126) return false;
  }
  return true;
}

}  // namespace

std::string cp437_to_utf8(std::string_view text) {
  std::string out;
  append_cp437_as_utf8(out, text);
  return out;
}

void append_cp437_as_utf8(std::string& out, std::string_view text) {
  // Printable ASCII is the same in both: most texts are nothing else.
  if (printable_ascii(text)) {
    out += text;
    return;
  }
  out.reserve(out.size() + text.size() + text.size() / 2);
  for (const char byte : text) {
    const char32_t c = cp437_to_unicode(static_cast<std::uint8_t>(byte));
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
}

}  // namespace tallix
