#pragma once

#include <optional>
#include <span>
#include <vector>

#include "common/console/key_result.hpp"

namespace tallix {

// What ncurses' wget_wch gave: a character (OK) or a key code (KEY_CODE_YES).
struct TerminalInput {
  bool is_key_code = false;
  int value = 0;  // the wide character, or the KEY_* code
};

// A key code that ncurses hands out only at start-up, for the keys a
// terminal description names by extended capability (Ctrl with the cursor
// keys, kLFT5 and the like), and the scan code it stands for.
struct DynamicKey {
  int code = 0;
  key::Scan scan = key::Scan::F1;
};

// The key result for one terminal input: printable characters through code
// page 437, Enter 13, Backspace 8 (both DEL and ^H), Esc 27, Ctrl-C 3, code 0
// and the PC scan code for F1-F10, F12 (and the Print Screen key), cursor
// keys, Home, End, PgUp, PgDn, Ins, Del, and for the dynamic keys given. None
// when the input has no key result (a character with no code page 437 glyph, or
// a key this system does not know): the caller beeps.
std::optional<KeyResult> decode_terminal_input(
    const TerminalInput& input, std::span<const DynamicKey> dynamic_keys = {});

// Turns what ncurses' wgetch reads (bytes 0-255, and KEY_* codes for the key
// sequences the terminal description names) into key results, a burst at a
// time: a burst is everything the terminal had sent when it was read, so
// that an Esc followed in the same burst by more is a key sequence, not the
// Esc key. UTF-8 is put together here, where a byte that belongs to no
// character is refused on its own and the bytes after it are read afresh.
class KeyDecoder {
 public:
  explicit KeyDecoder(std::vector<DynamicKey> dynamic_keys = {})
      : dynamic_keys_(std::move(dynamic_keys)) {}

  // One entry per key: the key result, or none for an input to be refused
  // with a beep (a character without a glyph, a key this system does not
  // know, a sequence the terminal description does not name).
  std::vector<std::optional<KeyResult>> decode(std::span<const int> burst);

 private:
  void utf8_byte(int byte, std::vector<std::optional<KeyResult>>& keys);

  std::vector<DynamicKey> dynamic_keys_;
  char32_t partial_ = 0;  // the character being put together
  int missing_ = 0;       // continuation bytes it still needs
};

}  // namespace tallix
