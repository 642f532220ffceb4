#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tallix {

class Console;

// The lines under the prompt box, from row 13, column 20.
void lines_under_box(Console& console, const std::vector<std::string>& lines);
// "Y" or "y" yes, "N" or "n" no, asked in the prompt box with the lines
// under it; other keys beep.
bool yes_in_the_box(Console& console, std::string_view question,
                    const std::vector<std::string>& lines = {});
// A message in the prompt box with the lines under it, and any key back.
void note_in_the_box(Console& console, std::string_view message,
                     const std::vector<std::string>& lines = {});

}  // namespace tallix
