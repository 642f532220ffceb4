#pragma once

#include <optional>
#include <string_view>

namespace tallix {

class Console;
struct MasterRecord;

// current_cycle read as a whole number 1 to 12; none for anything else
// (set-up stores the cycle as typed, and five blanks read as 0).
std::optional<int> whole_cycle(float current_cycle);

// An answer to the cycle question: 1 to 12 written as a whole number.
std::optional<int> cycle_answer(std::string_view answer);

// The cycle an option works in: current_cycle when it reads as 1 to 12,
// else the answer to "Current Cycle # (1-12) - " in the prompt box (any
// other answer beeps and asks again).
int cycle_to_work_in(Console& console, const MasterRecord& master);

}  // namespace tallix
