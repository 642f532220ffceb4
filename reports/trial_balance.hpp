#pragma once

#include "common/screens/program_context.hpp"

namespace tallix {

class Figures;

// The trial balance: through which cycle, to the screen or the printer, then
// the listing; back to the menu when it is done.
void trial_balance(ProgramContext& context, const Figures& figures);

}  // namespace tallix
