#include "platform/key_decoding.hpp"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <span>
#include <string>

#define NCURSES_NOMACROS
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>

namespace tallix {
namespace {

using key::Scan;

struct Case {
  const char* name;
  TerminalInput input;
  std::optional<KeyResult> expected;
};

TerminalInput typed(char32_t character) {
  return TerminalInput{false, static_cast<int>(character)};
}
TerminalInput key_code(int code) { return TerminalInput{true, code}; }
std::optional<KeyResult> one(int code) {
  return key::character(static_cast<char>(code));
}
std::optional<KeyResult> two(Scan scan) { return key::extended(scan); }

std::string shown(const std::optional<KeyResult>& result) {
  if (!result) {
    return "none";
  }
  std::string text;
  for (const char c : *result) {
    text += std::to_string(static_cast<unsigned char>(c)) + " ";
  }
  return text;
}

void expect_cases(const Case* begin, const Case* end,
                  std::span<const DynamicKey> dynamic_keys = {}) {
  for (const Case* c = begin; c != end; ++c) {
    const std::optional<KeyResult> got =
        decode_terminal_input(c->input, dynamic_keys);
    EXPECT_EQ(shown(got), shown(c->expected)) << c->name;
  }
}

TEST(KeyDecoding, FunctionKeysGiveCodeZeroAndTheScanCode) {
  // F1 is the two bytes 0 and ';' (59).
  EXPECT_EQ(decode_terminal_input(key_code(KEY_F(1))), KeyResult("\0;", 2));
  const Case cases[] = {
      {"F2", key_code(KEY_F(2)), two(Scan::F2)},
      {"F5", key_code(KEY_F(5)), two(Scan::F5)},
      {"F9", key_code(KEY_F(9)), two(Scan::F9)},
      {"F10", key_code(KEY_F(10)), KeyResult("\0D", 2)},
      {"F0", key_code(KEY_F(0)), std::nullopt},
      {"F11", key_code(KEY_F(11)), std::nullopt},
      {"F12", key_code(KEY_F(12)), std::nullopt},
  };
  expect_cases(std::begin(cases), std::end(cases));
}

TEST(KeyDecoding, EditingKeysGiveTheirScanCodes) {
  const Case cases[] = {
      {"up", key_code(KEY_UP), KeyResult("\0H", 2)},
      {"down", key_code(KEY_DOWN), KeyResult("\0P", 2)},
      {"left", key_code(KEY_LEFT), KeyResult("\0K", 2)},
      {"right", key_code(KEY_RIGHT), KeyResult("\0M", 2)},
      {"home", key_code(KEY_HOME), KeyResult("\0G", 2)},
      {"end", key_code(KEY_END), KeyResult("\0O", 2)},
      {"page up", key_code(KEY_PPAGE), KeyResult("\0I", 2)},
      {"page down", key_code(KEY_NPAGE), KeyResult("\0Q", 2)},
      {"insert", key_code(KEY_IC), KeyResult("\0R", 2)},
      {"delete", key_code(KEY_DC), KeyResult("\0S", 2)},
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
  const Case cases[] = {
      {"up as a character", typed(KEY_UP), std::nullopt},
      {"F1 as a character", typed(KEY_F(1)), std::nullopt},
      {"'a' as a key code", key_code('a'), std::nullopt},
      {"'\\r' as a key code", key_code('\r'), std::nullopt},
  };
  expect_cases(std::begin(cases), std::end(cases));
}

TEST(KeyDecoding, DynamicCodesComeFromTheGivenTable) {
  const std::array<DynamicKey, 3> dynamic_keys = {{
      {KEY_MAX + 10, Scan::CtrlLeft},
      {KEY_MAX + 11, Scan::CtrlEnd},
      {KEY_MAX + 12, Scan::CtrlPageUp},
  }};
  const Case cases[] = {
      {"ctrl left", key_code(KEY_MAX + 10), KeyResult("\0s", 2)},
      {"ctrl end", key_code(KEY_MAX + 11), KeyResult("\0u", 2)},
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
    return std::optional<KeyResult>(KeyResult(1, ch));
  };
  const std::optional<KeyResult> refused;
  struct BurstCase {
    const char* name;
    std::vector<int> burst;
    Keys want;
  };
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
    KeyDecoder decoder;
    EXPECT_EQ(decoder.decode(burst_case.burst), burst_case.want);
  }
}

TEST(KeyDecoder, ACharacterSplitBetweenTwoReadsIsPutTogether) {
  KeyDecoder decoder;
  EXPECT_TRUE(decoder.decode(std::vector<int>{0xC3}).empty());
  EXPECT_EQ(decoder.decode(std::vector<int>{0xA9}),
            (std::vector<std::optional<KeyResult>>{KeyResult(1, '\x82')}));
}

}  // namespace
}  // namespace tallix
