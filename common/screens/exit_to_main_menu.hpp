#pragma once

#include "common/screens/program_context.hpp"

namespace tallix {

class Console;

// The name every program starts when it ends.
inline constexpr const char* kMainMenuProgram = "tallix.exe";

// Clears the screen and names the main menu program as the one to start.
// The caller's files are closed by then: they belong to the run that ends.
HandOver exit_to_main_menu(Console& console,
                           const char* program = kMainMenuProgram);

}  // namespace tallix
