#pragma once

#include "common/screens/program_context.hpp"

namespace tallix {

// The periods program: its menu until X, each option on the books as they
// stand when it is chosen.
RunResult run_periods(ProgramContext& context);

}  // namespace tallix
