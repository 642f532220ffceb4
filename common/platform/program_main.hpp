#pragma once

#include <functional>

#include "screens/program_context.hpp"

namespace tallix {

// The whole life of a program on the real terminal: sets up the console, the
// files of the current folder and the printer, runs the program, and then
// starts the program it hands over to. An error stop shows its message on
// the screen and on standard error and ends with exit status 1, the terminal
// restored and the files closed; so do Ctrl-Break and the signals SIGINT,
// SIGTERM and SIGHUP.
int program_main(const char* program_name,
                 const std::function<RunResult(ProgramContext&)>& run);

}  // namespace tallix
