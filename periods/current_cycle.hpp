#pragma once

#include "books/cycle.hpp"

namespace tallix {

class Console;
struct MasterRecord;

// The cycle an option works in: current_cycle when it is one of 1 to 12
// (`Cycle::stored`), else the answer to "Current Cycle # (1-12) - " in the
// prompt box (`Cycle::typed`; any other answer beeps and asks again).
Cycle cycle_to_work_in(Console& console, const MasterRecord& master);

}  // namespace tallix
