#pragma once

#include <string>

namespace tallix {

class Console;

enum class Echo { kPlain, kMasked };

// Key-by-key entry of at most `maximum_keys` keys at the cursor, the routine
// behind every bracketed field. Returns exactly what was typed, possibly
// empty; validation is the caller's.
std::string field_input_editor(Console& console, int maximum_keys,
                               Echo echo = Echo::kPlain);

}  // namespace tallix
