#include "platform/key_decoding.hpp"

#include <curses.h>

#include <algorithm>
#include <array>

#include "console/cp437.hpp"

namespace tallix {

namespace {

using key::Scan;

struct FixedKey {
  int code = 0;
  Scan scan = Scan::F1;
};

// The keys with a fixed ncurses code. The keypad's corner keys and the
// shifted editing keys give what the PC gives for them: the plain key.
// clang-format off
constexpr std::array<FixedKey, 24> kFixedKeys = {{
    {KEY_UP, Scan::Up},         {KEY_DOWN, Scan::Down},
    {KEY_LEFT, Scan::Left},     {KEY_RIGHT, Scan::Right},
    {KEY_HOME, Scan::Home},     {KEY_END, Scan::End},
    {KEY_PPAGE, Scan::PageUp},  {KEY_NPAGE, Scan::PageDown},
    {KEY_IC, Scan::Insert},     {KEY_DC, Scan::Delete},
    {KEY_A1, Scan::Home},       {KEY_A3, Scan::PageUp},
    {KEY_C1, Scan::End},        {KEY_C3, Scan::PageDown},
    {KEY_SR, Scan::Up},         {KEY_SF, Scan::Down},
    {KEY_SLEFT, Scan::Left},    {KEY_SRIGHT, Scan::Right},
    {KEY_SHOME, Scan::Home},    {KEY_SEND, Scan::End},
    {KEY_SPREVIOUS, Scan::PageUp}, {KEY_SNEXT, Scan::PageDown},
    {KEY_SIC, Scan::Insert},    {KEY_SDC, Scan::Delete},
}};
// clang-format on

std::optional<KeyResult> decode_key_code(
    int code, std::span<const DynamicKey> dynamic_keys) {
  if (code >= KEY_F(1) && code <= KEY_F(10)) {
    return key::extended(
        static_cast<Scan>(static_cast<int>(Scan::F1) + code - KEY_F(1)));
  }
  if (code == KEY_BACKSPACE) {
    return key::character(key::kBackspace);
  }
  if (code == KEY_ENTER) {
    return key::character(key::kEnter);
  }
  const auto* fixed =
      std::find_if(kFixedKeys.begin(), kFixedKeys.end(),
                   [code](const FixedKey& k) { return k.code == code; });
  if (fixed != kFixedKeys.end()) {
    return key::extended(fixed->scan);
  }
  const auto dynamic =
      std::find_if(dynamic_keys.begin(), dynamic_keys.end(),
                   [code](const DynamicKey& k) { return k.code == code; });
  if (dynamic != dynamic_keys.end()) {
    return key::extended(dynamic->scan);
  }
  return std::nullopt;
}

std::optional<KeyResult> decode_character(int value) {
  if (value == 8 || value == 127) {
    return key::character(key::kBackspace);
  }
  if (value == '\n' || value == '\r') {
    return key::character(key::kEnter);
  }
  if (value >= 1 && value <= 31) {
    return key::character(static_cast<char>(value));
  }
  if (value < 32) {
    return std::nullopt;
  }
  const std::optional<std::uint8_t> code =
      unicode_to_cp437(static_cast<char32_t>(value));
  // A typed picture glyph of a control code would act as that control key
  // (the note glyph as Enter), so only the printable codes are taken.
  if (!code || *code < 32) {
    return std::nullopt;
  }
  return key::character(static_cast<char>(*code));
}

}  // namespace

std::optional<KeyResult> decode_terminal_input(
    const TerminalInput& input, std::span<const DynamicKey> dynamic_keys) {
  if (input.is_key_code) {
    return decode_key_code(input.value, dynamic_keys);
  }
  return decode_character(input.value);
}

}  // namespace tallix
