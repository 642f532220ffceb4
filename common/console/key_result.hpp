#pragma once

#include <cstdint>

namespace tallix {

namespace key {
inline constexpr char kBreak = 3;  // Ctrl-Break (Ctrl-C on the terminal)
inline constexpr char kBackspace = 8;
inline constexpr char kTab = 9;
inline constexpr char kEnter = 13;
inline constexpr char kEsc = 27;

// PC scan codes of the keys without a character code.
enum class Scan : std::uint8_t {
  F1 = 59,
  F2 = 60,
  F3 = 61,
  F4 = 62,
  F5 = 63,
  F6 = 64,
  F7 = 65,
  F8 = 66,
  F9 = 67,
  F10 = 68,
  Home = 71,
  Up = 72,
  PageUp = 73,
  Left = 75,
  Right = 77,
  End = 79,
  Down = 80,
  PageDown = 81,
  Insert = 82,
  Delete = 83,
  CtrlLeft = 115,
  CtrlRight = 116,
  CtrlEnd = 117,
  CtrlPageDown = 118,
  CtrlHome = 119,
  CtrlPageUp = 132,
  F12 = 134,
};
}  // namespace key

// What one key press gives: a key with a character code (Enter 13,
// Backspace 8, Esc 27, Ctrl-Break 3, the code page 437 characters), or a key
// without one, known by its PC scan code (the old keyboard's code 0 followed
// by the scan code).
class KeyResult {
 public:
  constexpr explicit KeyResult(char character)
      : is_character_(true), code_(static_cast<std::uint8_t>(character)) {}
  constexpr explicit KeyResult(key::Scan scan)
      : is_character_(false), code_(static_cast<std::uint8_t>(scan)) {}

  constexpr bool is_character() const { return is_character_; }
  // The character code; 0 for a key without one, as the old keyboard gave.
  constexpr char character() const {
    return is_character_ ? static_cast<char>(code_) : '\0';
  }
  // The scan code of a key without a character code; 0 for a character.
  constexpr key::Scan scan() const {
    return is_character_ ? key::Scan{} : static_cast<key::Scan>(code_);
  }

  friend constexpr bool operator==(const KeyResult&,
                                   const KeyResult&) = default;

 private:
  bool is_character_ = true;
  std::uint8_t code_ = 0;
};

}  // namespace tallix
