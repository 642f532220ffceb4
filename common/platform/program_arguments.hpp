#pragma once

#include <optional>
#include <ostream>

#include "common/platform/program_main.hpp"

namespace tallix {

// A screen program takes no argument. `--help` prints the usage and what
// the program does, `--version` its name and version, both on `out` with
// exit status 0; anything else prints the usage on `errors`, status 2. Reads
// nothing else: no terminal, no file. Returns the status the program ends
// with, or nothing when it is to run (no argument). argc and argv as main
// has them: the program's own name first.
std::optional<int> answer_arguments(const ProgramInfo& program, int argc,
                                    char* const* argv, std::ostream& out,
                                    std::ostream& errors);

}  // namespace tallix
