#pragma once

#include "screens/program_context.hpp"

namespace tallix {

// The main menu program: the framed menu of the three programs. Keys 1, 2
// and 3 start set-up, accounts and transactions; X or x ends it.
RunResult run_main_menu(ProgramContext& context);

}  // namespace tallix
