#pragma once

#include "common/screens/program_context.hpp"

namespace tallix {

// The main menu program: the framed menu of the four programs. Keys 1, 2, 3
// and 4 start set-up, accounts, transactions and reports; X or x ends it.
RunResult run_main_menu(ProgramContext& context);

}  // namespace tallix
