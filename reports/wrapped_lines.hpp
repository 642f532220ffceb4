#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tallix {

// A line broken at blanks into lines of at most `width` characters, the
// later ones indented by two blanks; a word longer than a line is broken
// where it must. Nothing is dropped but the blanks a line is broken at.
std::vector<std::string> wrapped_lines(std::string_view text, int width);

}  // namespace tallix
