#pragma once

#include <cstdint>
#include <string>

namespace tallix {

// What one poll of the keyboard gives: empty when no key is waiting, one
// character for a key with a character code, or code 0 followed by the PC
// scan code for a key without one.
using KeyResult = std::string;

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
};

inline KeyResult character(char c) { return KeyResult(1, c); }
inline KeyResult extended(Scan scan) {
  return KeyResult{'\0', static_cast<char>(scan)};
}
}  // namespace key

}  // namespace tallix
