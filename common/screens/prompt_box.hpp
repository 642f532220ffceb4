#pragma once

#include <string_view>

namespace tallix {

class Console;

// Clears the screen and draws the one-line frame on rows 9 to 11, columns 18
// to 69, and leaves the cursor at row 10, column 20, where its question goes
// (a line input asked there prints its own prompt).
void prompt_box(Console& console);
// The prompt box with its question, or a message, printed at row 10,
// column 20; the cursor stays behind it.
void prompt_box(Console& console, std::string_view question);
// The same frame across the whole width (columns 1 to 80), for a question
// too long for the other: the cursor is left at row 10, column 3.
void wide_prompt_box(Console& console);
void wide_prompt_box(Console& console, std::string_view question);

}  // namespace tallix
