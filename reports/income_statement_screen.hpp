#pragma once

#include "common/screens/program_context.hpp"

namespace tallix {

class Figures;

// Option 5: asks the cycle ("Cycle # (1-12) - ") and screen or printer, then
// lists the income statement for that cycle.
void print_income_statement(ProgramContext& context, const Figures& figures);

}  // namespace tallix
