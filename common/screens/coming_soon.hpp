#pragma once

#include <string_view>

#include "screens/program_context.hpp"

namespace tallix {

// Stands in for a program that is not here yet: says so in the prompt box,
// waits for a key and goes back to the main menu program.
RunResult coming_soon(ProgramContext& context, std::string_view title);

}  // namespace tallix
