#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tallix {

class Console;

// The lines under the prompt box, from row 13, column 20, to row 22 at the
// most: what an option is about to do, or why it does not. A line too long
// for its row ends in "...".
void lines_below_box(Console& console, const std::vector<std::string>& lines);

// "Y" or "y" yes, "N" or "n" no, in the prompt box; other keys beep. The
// lines go below the box.
bool yes_in_box(Console& console, std::string_view question,
                const std::vector<std::string>& lines = {});

// A message in the prompt box, the lines below it, and any key back.
void message_in_box(Console& console, std::string_view message,
                    const std::vector<std::string>& lines = {});

}  // namespace tallix
