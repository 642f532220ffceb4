#pragma once

#include "common/screens/program_context.hpp"

namespace tallix {

// The account program: sign-on, then its menu until X, each option coming
// back through the menu re-entry; ends by handing over to the main menu
// program.
RunResult run_accounts(ProgramContext& context);

}  // namespace tallix
