#pragma once

#include <optional>
#include <string_view>

#include "books/cycle.hpp"

namespace tallix {

class Console;

// "Through Cycle # (0 = all) - " in the prompt box: an empty answer or 0 is
// every cycle (0), 1 to 12 that cycle; anything else beeps and asks again.
int ask_through_cycle(Console& console);

// "Cycle # (1-12) - " in the prompt box: 1 to 12 is that cycle; anything
// else, an empty answer and 0 among them, beeps and asks again.
Cycle ask_one_cycle(Console& console);

// "Cycle # (0 = all) - " in the prompt box: as ask_through_cycle, an empty
// answer or 0 being every cycle.
int ask_cycle_or_all(Console& console);

// The answer's cycle: an empty answer 0, else `typed_cycle_number` (0 to
// 12 in digits alone), or none.
// Exposed for its tests.
std::optional<int> through_cycle_answer(std::string_view answer);

}  // namespace tallix
