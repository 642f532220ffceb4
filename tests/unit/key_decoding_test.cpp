/*
 * Checks how terminal input becomes the program's keys, in two stages. decode_terminal_input turns
 * one key code or one typed character into a character code, a scan code or nothing. KeyDecoder
 * takes the raw values as they are read, joins UTF-8 bytes and escape sequences, and gives one
 * result per key or refused sequence. Tables list input and wanted result, and failures are
 * printed as text through shown.
 */
#include "common/platform/key_decoding.hpp"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <span>
#include <string>

#define NCURSES_NOMACROS
#ifndef NCURSES_WIDECHAR
// Has to be defined before curses.h is included, since the header reads it to decide what it
// declares.
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>

namespace tallix {
namespace {

using key::Scan;

// An empty expected value means that the input is refused and gives no key.
struct Case {
  const char* name;
  TerminalInput input;
  std::optional<KeyResult> expected;
};

// The flag tells the decoder how to take the number: false for a typed character, true for a
// curses key code. The two ranges overlap, so the number alone would not be enough.
TerminalInput typed(char32_t character) {
  return TerminalInput{false, static_cast<int>(character)};
}
TerminalInput key_code(int code) { return TerminalInput{true, code}; }
// Codes above 127, such as 0x82, are passed as int and narrowed to char here, so the tables can
// list them in hexadecimal.
std::optional<KeyResult> one(int code) {
  return KeyResult(static_cast<char>(code));
}
std::optional<KeyResult> two(Scan scan) { return KeyResult(scan); }
// A key without a character code by the number of its scan code.
std::optional<KeyResult> scan_code(int code) {
  return KeyResult(static_cast<Scan>(code));
}

// Names the kind as well as the number, so character 72 and scan 72 don't compare equal as text.
// The cast to unsigned char keeps 0x82 from printing as a negative number.
std::string shown(const std::optional<KeyResult>& result) {
  if (!result) {
    return "none";
  }
  if (result->is_character()) {
    return "character " +
           std::to_string(static_cast<unsigned char>(result->character()));
  }
  return "scan " + std::to_string(static_cast<int>(result->scan()));
}

// The table of dynamic keys is empty unless a test passes one, so the fixed keys are tested
// without it.
void expect_cases(const Case* begin, const Case* end,
                  std::span<const DynamicKey> dynamic_keys = {}) {
  for (const Case* c = begin; c != end; ++c) {
    const std::optional<KeyResult> got =
        decode_terminal_input(c->input, dynamic_keys);
    EXPECT_EQ(shown(got), shown(c->expected)) << c->name;
  }
}

TEST(KeyResultType, ACharacterCodeOrAScanCode) {
  struct TypeCase {
    const char* name;
    KeyResult key;
    bool is_character;
    int character;
    int scan;
  };
  const TypeCase cases[] = {
      {"a letter", KeyResult('a'), true, 'a', 0},
      {"Enter", KeyResult(key::kEnter), true, 13, 0},
      {"a code page 437 letter", KeyResult('\x82'), true, 0x82, 0},
      {"code 0 typed as a character", KeyResult('\0'), true, 0, 0},
      // The old keyboard's code 0 and the scan code.
      {"F1", KeyResult(Scan::F1), false, 0, 59},
      {"cursor up", KeyResult(Scan::Up), false, 0, 72},
      {"Ctrl-PgUp", KeyResult(Scan::CtrlPageUp), false, 0, 132},
  };
  for (const TypeCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.key.is_character(), c.is_character);
    // Plain char may be signed, in which case 0x82 would compare as -126 without this cast.
    EXPECT_EQ(static_cast<unsigned char>(c.key.character()), c.character);
    EXPECT_EQ(static_cast<int>(c.key.scan()), c.scan);
  }
  // The same number as a character and as a scan code: two keys.
  EXPECT_NE(KeyResult('H'), KeyResult(Scan::Up));
  // The letter H has code 72, the same as the scan code of cursor up, so the cast gives the very
  // same key. The tables below write scan codes as letters in this way.
  EXPECT_EQ(KeyResult(Scan::Up), KeyResult(static_cast<Scan>('H')));
}

TEST(KeyDecoding, FunctionKeysGiveCodeZeroAndTheScanCode) {
  // F1 is code 0 and the scan code ';' (59).
  EXPECT_EQ(decode_terminal_input(key_code(KEY_F(1))), scan_code(';'));
  // F1 to F10 run from 59 to 68, the codes of ';' to 'D'. F11 gives nothing, while F12 has the
  // separate code 134.
  const Case cases[] = {
      {"F2", key_code(KEY_F(2)), two(Scan::F2)},
      {"F5", key_code(KEY_F(5)), two(Scan::F5)},
      {"F9", key_code(KEY_F(9)), two(Scan::F9)},
      {"F10", key_code(KEY_F(10)), scan_code('D')},
      {"F0", key_code(KEY_F(0)), std::nullopt},
      {"F11", key_code(KEY_F(11)), std::nullopt},
      // F12, and the terminal's Print Screen key, print the screen.
      {"F12", key_code(KEY_F(12)), scan_code(134)},
      {"print screen", key_code(KEY_PRINT), two(Scan::F12)},
      {"F13", key_code(KEY_F(13)), std::nullopt},
  };
  expect_cases(std::begin(cases), std::end(cases));
}

TEST(KeyDecoding, EditingKeysGiveTheirScanCodes) {
  const Case cases[] = {
      {"up", key_code(KEY_UP), scan_code('H')},
      {"down", key_code(KEY_DOWN), scan_code('P')},
      {"left", key_code(KEY_LEFT), scan_code('K')},
      {"right", key_code(KEY_RIGHT), scan_code('M')},
      {"home", key_code(KEY_HOME), scan_code('G')},
      {"end", key_code(KEY_END), scan_code('O')},
      {"page up", key_code(KEY_PPAGE), scan_code('I')},
      {"page down", key_code(KEY_NPAGE), scan_code('Q')},
      {"insert", key_code(KEY_IC), scan_code('R')},
      {"delete", key_code(KEY_DC), scan_code('S')},
      // The keypad corners and the shifted keys are the plain keys.
      {"keypad home", key_code(KEY_A1), two(Scan::Home)},
      {"keypad page up", key_code(KEY_A3), two(Scan::PageUp)},
      {"keypad end", key_code(KEY_C1), two(Scan::End)},
      {"keypad page down", key_code(KEY_C3), two(Scan::PageDown)},
      {"shift left", key_code(KEY_SLEFT), two(Scan::Left)},
      {"shift delete", key_code(KEY_SDC), two(Scan::Delete)},
      {"keypad centre", key_code(KEY_B2), std::nullopt},
      {"back tab", key_code(KEY_BTAB), std::nullopt},
      {"resize", key_code(KEY_RESIZE), std::nullopt},
      {"mouse", key_code(KEY_MOUSE), std::nullopt},
  };
  expect_cases(std::begin(cases), std::end(cases));
}

TEST(KeyDecoding, ControlKeysGiveTheirCharacterCodes) {
  // Terminals differ in what their keys send, so several inputs lead to one code: the backspace
  // key, DEL and ^H all give 8; the enter key, return and line feed all give 13. NUL is refused,
  // because code 0 is what marks a key without a character.
  const Case cases[] = {
      {"backspace key", key_code(KEY_BACKSPACE), one(8)},
      {"DEL", typed(127), one(8)},
      {"^H", typed(8), one(8)},
      {"enter key", key_code(KEY_ENTER), one(13)},
      {"return", typed('\r'), one(13)},
      {"line feed", typed('\n'), one(13)},
      {"escape", typed(27), one(27)},
      {"ctrl-c", typed(3), one(3)},
      {"tab", typed(9), one(9)},
      {"ctrl-a", typed(1), one(1)},
      {"ctrl-z", typed(26), one(26)},
      {"ctrl-underscore", typed(31), one(31)},
      {"NUL", typed(0), std::nullopt},
  };
  expect_cases(std::begin(cases), std::end(cases));
}

TEST(KeyDecoding, TypedCharactersGoThroughCodePage437) {
  // The result is the position in code page 437, not the Unicode number: é is U+00E9 but gives
  // 0x82. The house sign gives 127, although a typed 127 is taken as backspace. Characters the
  // code page lacks are refused.
  const Case cases[] = {
      {"letter", typed('a'), one('a')},
      {"blank", typed(' '), one(' ')},
      {"tilde", typed('~'), one('~')},
      {"e acute", typed(U'é'), one(0x82)},
      {"pound", typed(U'£'), one(0x9C)},
      {"half", typed(U'½'), one(0xAB)},
      {"box line", typed(U'─'), one(0xC4)},
      {"no-break space", typed(U'\u00A0'), one(0xFF)},
      {"house", typed(U'⌂'), one(127)},
      {"no glyph", typed(U'中'), std::nullopt},
      {"euro", typed(U'€'), std::nullopt},
      {"C1 control", typed(U'\u0085'), std::nullopt},
      // The pictures of control codes would act as those keys (the note
      // as Enter); typed, they are refused.
      {"smiley", typed(U'☺'), std::nullopt},
      {"note", typed(U'♪'), std::nullopt},
      {"left arrow glyph", typed(U'←'), std::nullopt},
      {"negative", typed(static_cast<char32_t>(-1)), std::nullopt},
  };
  expect_cases(std::begin(cases), std::end(cases));
}

// A key code and a character of the same number are different inputs.
TEST(KeyDecoding, KeyCodesAreNotTakenForCharacters) {
  // KEY_UP is 259 in curses; taken as a character that would be U+0103, which code page 437
  // doesn't have. In the other direction, 97 is the letter a but no key code.
  const Case cases[] = {
      {"up as a character", typed(KEY_UP), std::nullopt},
      {"F1 as a character", typed(KEY_F(1)), std::nullopt},
      {"'a' as a key code", key_code('a'), std::nullopt},
      {"'\\r' as a key code", key_code('\r'), std::nullopt},
  };
  expect_cases(std::begin(cases), std::end(cases));
}

TEST(KeyDecoding, DynamicCodesComeFromTheGivenTable) {
  // Curses gives keys outside its fixed set codes above KEY_MAX that can differ from run to run,
  // so their meaning must come from a table handed in. The offsets here are arbitrary.
  const std::array<DynamicKey, 3> dynamic_keys = {{
      {KEY_MAX + 10, Scan::CtrlLeft},
      {KEY_MAX + 11, Scan::CtrlEnd},
      {KEY_MAX + 12, Scan::CtrlPageUp},
  }};
  const Case cases[] = {
      {"ctrl left", key_code(KEY_MAX + 10), scan_code('s')},
      {"ctrl end", key_code(KEY_MAX + 11), scan_code('u')},
      {"ctrl page up", key_code(KEY_MAX + 12), two(Scan::CtrlPageUp)},
      {"not in the table", key_code(KEY_MAX + 13), std::nullopt},
      {"fixed keys still decode", key_code(KEY_LEFT), two(Scan::Left)},
  };
  expect_cases(std::begin(cases), std::end(cases), dynamic_keys);
  EXPECT_EQ(decode_terminal_input(key_code(KEY_MAX + 10)), std::nullopt)
      << "without the table the code means nothing";
}

// Bursts of what wgetch reads, as the terminal sends them together.
TEST(KeyDecoder, BurstsBecomeKeysAndRefusals) {
  using Keys = std::vector<std::optional<KeyResult>>;
  const auto c = [](char ch) {
    return std::optional<KeyResult>(KeyResult(ch));
  };
  // An empty result stands for input that was recognised as a unit but has no key. It still takes
  // a place in the list, so refusals can be counted and kept in order.
  const std::optional<KeyResult> refused;
  struct BurstCase {
    const char* name;
    std::vector<int> burst;
    Keys want;
  };
  // A refusal must take exactly the bytes that belong together: too few and the rest of a sequence
  // would be typed as text, too many and the next key would be lost. Hence most bursts end in an
  // ordinary letter that has to survive. 0xE9 would begin a three-byte character, but the blank
  // after it can't continue one, so only that byte is refused.
  const BurstCase cases[] = {
      {"plain text", {'a', 'b'}, {c('a'), c('b')}},
      {"a lone Esc is the Esc key", {27}, {c(27)}},
      {"Alt-x is one refused sequence", {27, 'x', 'y'}, {refused, c('y')}},
      {"an unknown CSI is refused whole",
       {27, '[', '3', '1', 'm', 'z'},
       {refused, c('z')}},
      {"an unknown SS3 is refused whole",
       {27, 'O', 'Z', 'z'},
       {refused, c('z')}},
      {"two-byte UTF-8", {0xC3, 0xA9, 'x'}, {c('\x82'), c('x')}},
      {"three-byte UTF-8 without a glyph",
       {0xE4, 0xB8, 0xAD, 'x'},
       {refused, c('x')}},
      {"a Latin-1 byte is refused alone",
       {'c', 0xE9, ' ', 'a'},
       {c('c'), refused, c(' '), c('a')}},
      {"a stray continuation byte", {0x84, 'n'}, {refused, c('n')}},
      {"bytes that start nothing",
       {0xC0, 0xFF, 'n'},
       {refused, refused, c('n')}},
      {"a key code breaks a character off",
       {0xC3, KEY_LEFT},
       {refused, two(Scan::Left)}},
  };
  for (const BurstCase& burst_case : cases) {
    SCOPED_TRACE(burst_case.name);
    // A new decoder for each burst, because an unfinished character is held over to the next call.
    KeyDecoder decoder;
    EXPECT_EQ(decoder.decode(burst_case.burst), burst_case.want);
  }
}

TEST(KeyDecoder, ACharacterSplitBetweenTwoReadsIsPutTogether) {
  KeyDecoder decoder;
  // 0xC3 announces a second byte, so nothing is given yet, not even a refusal. The same decoder
  // then gets 0xA9 and completes U+00E9, which is 0x82 in code page 437.
  EXPECT_TRUE(decoder.decode(std::vector<int>{0xC3}).empty());
  EXPECT_EQ(decoder.decode(std::vector<int>{0xA9}),
            (std::vector<std::optional<KeyResult>>{KeyResult('\x82')}));
}

}  // namespace
}  // namespace tallix
