#pragma once

#include <optional>
#include <span>

#include "console/key_result.hpp"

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
// and the PC scan code for F1-F10, cursor keys, Home, End, PgUp, PgDn, Ins,
// Del, and for the dynamic keys given. None when the input has no key result
// (a character with no code page 437 glyph, or a key this system does not
// know): the caller beeps.
std::optional<KeyResult> decode_terminal_input(
    const TerminalInput& input, std::span<const DynamicKey> dynamic_keys = {});

}  // namespace tallix
