#pragma once

#include "common/screens/program_context.hpp"

namespace tallix {

// The transaction program: sign-on, then the menu, each option coming back
// through the re-start point, until X hands over to the main menu program.
// Ends without a hand-over when the no-such-account dialogue is left with a
// key other than Esc or Enter.
RunResult run_transactions(ProgramContext& context);

}  // namespace tallix
