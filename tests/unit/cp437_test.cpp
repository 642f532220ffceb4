/*
 * Checks the two directions of the CP437 table against each other and against known glyphs.
 * cp437_to_unicode() has a glyph for each of the 256 codes, while unicode_to_cp437() gives nullopt
 * for a character that has none. The two are not exact inverses: code 0 and a few look-alike
 * characters are folded onto codes that already have a glyph.
 */
#include "common/machine/cp437.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace tallix {
namespace {

TEST(Cp437, EveryCodeButZeroComesBackFromItsGlyph) {
  // Starts at 1 because code 0 shares its blank with code 32 and so comes back as 32.
  for (int code = 1; code <= 255; ++code) {
    const char32_t glyph = cp437_to_unicode(static_cast<std::uint8_t>(code));
    EXPECT_EQ(unicode_to_cp437(glyph), std::optional<std::uint8_t>(code))
        << "code " << code << " glyph U+" << std::hex
        << static_cast<std::uint32_t>(glyph);
  }
}

TEST(Cp437, CodeZeroShowsAsTheBlankOfCode32) {
  EXPECT_EQ(cp437_to_unicode(0), U' ');
  EXPECT_EQ(unicode_to_cp437(U' '), std::optional<std::uint8_t>(32));
}

// Nothing on the screen may reach the terminal as a control character.
TEST(Cp437, NoGlyphIsAControlCharacter) {
  for (int code = 0; code <= 255; ++code) {
    const char32_t glyph = cp437_to_unicode(static_cast<std::uint8_t>(code));
    // The two ranges are the C0 controls below 0x20, and DEL with the C1 controls from 0x7F to
    // 0x9F. Codes in those ranges must show as pictures or letters, as 27 does with its arrow.
    EXPECT_FALSE(glyph < 0x20 || (glyph >= 0x7F && glyph <= 0x9F))
        << "code " << code << " glyph U+" << std::hex
        << static_cast<std::uint32_t>(glyph);
  }
}

TEST(Cp437, PrintableAsciiIsItself) {
  // Stops at 126, since code 127 shows as a little house and not as DEL.
  for (int code = 32; code <= 126; ++code) {
    EXPECT_EQ(cp437_to_unicode(static_cast<std::uint8_t>(code)),
              static_cast<char32_t>(code));
  }
}

TEST(Cp437, KnownGlyphs) {
  struct Case {
    int code;
    char32_t glyph;
  };
  // clang-format off
  const Case cases[] = {
      {1, U'☺'},    {2, U'☻'},    {3, U'♥'},    {7, U'•'},    {8, U'◘'},
      {9, U'○'},    {10, U'◙'},   {13, U'♪'},   {16, U'►'},   {20, U'¶'},
      {21, U'§'},   {24, U'↑'},   {27, U'←'},   {28, U'∟'},   {29, U'↔'},
      {31, U'▼'},   {127, U'⌂'},  {0x80, U'Ç'}, {0x82, U'é'}, {0x9B, U'¢'},
      {0x9C, U'£'}, {0x9E, U'₧'}, {0x9F, U'ƒ'}, {0xA8, U'¿'}, {0xA9, U'⌐'},
      {0xAB, U'½'}, {0xB0, U'░'}, {0xDB, U'█'}, {0xDF, U'▀'}, {0xE1, U'ß'},
      {0xE6, U'µ'}, {0xEE, U'ε'}, {0xF9, U'∙'}, {0xFA, U'·'}, {0xFD, U'²'},
      {0xFE, U'■'}, {0xFF, U'\u00A0'},
      // The frames of the menus and prompt boxes.
      {0xC9, U'╔'}, {0xCD, U'═'}, {0xBB, U'╗'}, {0xBA, U'║'}, {0xCC, U'╠'},
      {0xB9, U'╣'}, {0xC8, U'╚'}, {0xBC, U'╝'}, {0xDA, U'┌'}, {0xC4, U'─'},
      {0xBF, U'┐'}, {0xB3, U'│'}, {0xC0, U'└'}, {0xD9, U'┘'},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Compared as plain numbers, so a failure prints the code points.
    EXPECT_EQ(static_cast<std::uint32_t>(
                  cp437_to_unicode(static_cast<std::uint8_t>(c.code))),
              static_cast<std::uint32_t>(c.glyph))
        << "code " << c.code;
  }
}

// These go one way only. A Greek beta is taken as 0xE1, but that code shows as the sharp s, so the
// character does not come back as it went in.
TEST(Cp437, LookAlikesOfTheGreekGlyphsAreAccepted) {
  struct Case {
    char32_t character;
    int code;
  };
  const Case cases[] = {
      {U'β', 0xE1}, {U'μ', 0xE6}, {U'\u2126', 0xEA},
      {U'∅', 0xED}, {U'ϕ', 0xED}, {U'∈', 0xEE},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(unicode_to_cp437(c.character),
              std::optional<std::uint8_t>(c.code))
        << "U+" << std::hex << static_cast<std::uint32_t>(c.character);
  }
}

// A control character is not the code of the same number: U+0001 is refused although code 1 has a
// glyph, which is reached through the smiling face instead.
TEST(Cp437, CharactersWithoutAGlyph) {
  const char32_t characters[] = {
      U'\0',   U'\x01',   U'\a',     U'\r',         U'\x1B',
      U'\x7F', U'\u0080', U'\u009B', U'ã',          U'Ø',
      U'€',    U'中',     U'\uFFFD', U'\U0001F600', U'\U0010FFFF',
  };
  for (const char32_t character : characters) {
    EXPECT_EQ(unicode_to_cp437(character), std::nullopt)
        << "U+" << std::hex << static_cast<std::uint32_t>(character);
  }
}

}  // namespace
}  // namespace tallix
