#pragma once

#include "common/screens/program_context.hpp"

namespace tallix {

class Figures;

// Option 6: asks "Through Cycle # (0 = all) - " and screen or printer, then
// lists the balance sheet at the end of that cycle.
void print_balance_sheet(ProgramContext& context, const Figures& figures);

}  // namespace tallix
