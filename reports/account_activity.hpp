#pragma once

#include "common/screens/program_context.hpp"

namespace tallix {

class Figures;

// An account's activity: the account asked for in the prompt box (an empty
// answer or 0 goes back to the menu, one not found beeps and is asked
// again), to the screen or the printer, then the listing.
void account_activity(ProgramContext& context, const Figures& figures);

}  // namespace tallix
