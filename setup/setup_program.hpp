#pragma once

#include "common/screens/program_context.hpp"

namespace tallix {

// The master file set-up: one form, at most one write of the master record,
// then the hand-over to the main menu program.
RunResult run_setup(ProgramContext& context);

}  // namespace tallix
