#pragma once

// How a golden file writes bytes that do not read plainly: a carriage
// return is "\r", a form feed "\f", Esc "\e", a tab "\t", a backslash "\\",
// any other control byte (and, where the bytes are not UTF-8, every byte
// from 128 up) "\xHH". A line that ends in a blank ends in "\s" for that
// last blank, so that no editor drops it. A line feed ends the line; output
// that does not end in one has "\c" after its last byte.

#include <stdexcept>
#include <string>
#include <string_view>

namespace tallix::testing {

enum class HighBytes { kAsTheyAre, kEscaped };

// The lines of a golden file's section for these bytes, each ending in a
// line feed.
std::string escaped_lines(std::string_view bytes, HighBytes high);

// The bytes of escaped text without lines (the keys typed): line feeds in
// it are ignored; an escape it does not know is an std::invalid_argument.
std::string unescaped_keys(std::string_view text);

}  // namespace tallix::testing
