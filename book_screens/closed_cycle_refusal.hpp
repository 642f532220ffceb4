#pragma once

namespace tallix {

class Console;

// The refusal of a closed cycle, "** Cycle 2 is closed: reopen it in
// Periods, or correct it with an entry in cycle 3 **", longer than a row:
// in two lines from `row`, `column`, broken after "Periods,".
void show_closed_cycle_refusal(Console& console, int row, int column,
                               float cycle, float current_cycle);

}  // namespace tallix
