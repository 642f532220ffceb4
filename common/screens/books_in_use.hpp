#pragma once

#include "common/screens/program_context.hpp"

namespace tallix {

class Console;

// What a program that writes the books shows when another program holds
// them: it says so in the prompt box, waits for any key and hands over to
// the main menu program, having read and written nothing.
RunResult books_in_use(Console& console);

}  // namespace tallix
