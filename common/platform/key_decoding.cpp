#include "common/platform/key_decoding.hpp"

#include <curses.h>

#include <algorithm>
#include <array>

#include "common/machine/cp437.hpp"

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
    return KeyResult(
        static_cast<Scan>(static_cast<int>(Scan::F1) + code - KEY_F(1)));
  }
  // The terminal's Print Screen key, where it sends one, does what F12 does.
  if (code == KEY_F(12) || code == KEY_PRINT) {
    return KeyResult(Scan::F12);
  }
  if (code == KEY_BACKSPACE) {
    return KeyResult(key::kBackspace);
  }
  if (code == KEY_ENTER) {
    return KeyResult(key::kEnter);
  }
  const auto* fixed =
      std::find_if(kFixedKeys.begin(), kFixedKeys.end(),
                   [code](const FixedKey& k) { return k.code == code; });
  if (fixed != kFixedKeys.end()) {
    return KeyResult(fixed->scan);
  }
  const auto dynamic =
      std::find_if(dynamic_keys.begin(), dynamic_keys.end(),
                   [code](const DynamicKey& k) { return k.code == code; });
  if (dynamic != dynamic_keys.end()) {
    return KeyResult(dynamic->scan);
  }
  return std::nullopt;
}

std::optional<KeyResult> decode_character(int value) {
  if (value == 8 || value == 127) {
    return KeyResult(key::kBackspace);
  }
  if (value == '\n' || value == '\r') {
    return KeyResult(key::kEnter);
  }
  if (value >= 1 && value <= 31) {
    return KeyResult(static_cast<char>(value));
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
  return KeyResult(static_cast<char>(*code));
}

}  // namespace

std::optional<KeyResult> decode_terminal_input(
    const TerminalInput& input, std::span<const DynamicKey> dynamic_keys) {
  if (input.is_key_code) {
    return decode_key_code(input.value, dynamic_keys);
  }
  return decode_character(input.value);
}

namespace {

constexpr int kEsc = 27;

// The length of the escape sequence that starts at burst[start] (an Esc):
// a CSI ("Esc [", parameters, one final byte), an SS3 ("Esc O" and one
// more), or Esc with one other key, as Alt and a key give.
std::size_t sequence_length(std::span<const int> burst, std::size_t start) {
  std::size_t end = start + 1;
  if (end >= burst.size()) {
    return 1;
  }
  const int introducer = burst[end++];
  if (introducer == '[') {
    while (end < burst.size()) {
      const int c = burst[end++];
      if (c >= 0x40 && c <= 0x7E) {
        break;
      }
    }
  } else if (introducer == 'O' && end < burst.size()) {
    ++end;
  }
  return end - start;
}

}  // namespace

std::vector<std::optional<KeyResult>> KeyDecoder::decode(
    std::span<const int> burst) {
  std::vector<std::optional<KeyResult>> keys;
  for (std::size_t i = 0; i < burst.size(); ++i) {
    const int input = burst[i];
    if (input > 0xFF) {
      if (missing_ > 0) {
        missing_ = 0;
        keys.emplace_back(std::nullopt);
      }
      keys.push_back(
          decode_terminal_input(TerminalInput{true, input}, dynamic_keys_));
    } else if (input == kEsc && i + 1 < burst.size()) {
      if (missing_ > 0) {
        missing_ = 0;
        keys.emplace_back(std::nullopt);
      }
      i += sequence_length(burst, i) - 1;
      keys.emplace_back(std::nullopt);
    } else {
      utf8_byte(input, keys);
    }
  }
  return keys;
}

void KeyDecoder::utf8_byte(int byte,
                           std::vector<std::optional<KeyResult>>& keys) {
  const auto take = [&](char32_t character) {
    keys.push_back(decode_terminal_input(
        TerminalInput{false, static_cast<int>(character)}, dynamic_keys_));
  };
  if (missing_ > 0) {
    if (byte >= 0x80 && byte <= 0xBF) {
      partial_ = (partial_ << 6) | static_cast<char32_t>(byte & 0x3F);
      if (--missing_ == 0) {
        take(partial_);
      }
      return;
    }
    // The character broke off: it is refused, and this byte starts afresh.
    missing_ = 0;
    keys.emplace_back(std::nullopt);
  }
  if (byte < 0x80) {
    take(static_cast<char32_t>(byte));
  } else if (byte >= 0xC2 && byte <= 0xDF) {
    partial_ = static_cast<char32_t>(byte & 0x1F);
    missing_ = 1;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    partial_ = static_cast<char32_t>(byte & 0x0F);
    missing_ = 2;
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    partial_ = static_cast<char32_t>(byte & 0x07);
    missing_ = 3;
  } else {
    keys.emplace_back(std::nullopt);  // no character starts with this byte
  }
}

}  // namespace tallix
