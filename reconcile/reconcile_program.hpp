#pragma once

#include "common/screens/program_context.hpp"

namespace tallix {

// The reconcile program: an account is chosen, its statement's ending date
// and balance asked, and its sides cleared against the statement until the
// difference is 0 and the statement is finished; again until no account is
// chosen.
RunResult run_reconcile(ProgramContext& context);

}  // namespace tallix
