#pragma once

// The lines that differ between two texts, as "-" (only in the first) and
// "+" (only in the second) lines with a few lines of context around them.

#include <string>
#include <string_view>

namespace tallix::testing {

std::string line_diff(std::string_view expected, std::string_view actual);

}  // namespace tallix::testing
