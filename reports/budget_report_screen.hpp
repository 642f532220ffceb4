#pragma once

#include "common/screens/program_context.hpp"

namespace tallix {

class Figures;

// Option 7: asks the cycle ("Cycle # (1-12) - ") and screen or printer, then
// lists the budget report for that cycle, each account's two lines kept on
// one page.
void print_budget_report(ProgramContext& context, const Figures& figures);

}  // namespace tallix
