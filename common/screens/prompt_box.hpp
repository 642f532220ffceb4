#pragma once

namespace tallix {

class Console;

// Clears the screen and draws the one-line frame on rows 9 to 11, columns 18
// to 69; the caller writes its question at row 10, column 20.
void prompt_box(Console& console);

}  // namespace tallix
