#pragma once

#include <optional>
#include <string>

namespace tallix {

class Console;

enum class Echo { kPlain, kMasked };

// Key-by-key entry of at most `maximum_keys` keys at the cursor, the routine
// behind every bracketed field. Returns exactly what was typed, possibly
// empty; validation is the caller's.
std::string field_input_editor(Console& console, int maximum_keys,
                               Echo echo = Echo::kPlain);

// The same editor for a form that Esc leaves: none when Esc is pressed.
std::optional<std::string> field_input_or_escape(Console& console,
                                                 int maximum_keys);

}  // namespace tallix
