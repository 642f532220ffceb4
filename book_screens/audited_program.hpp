#pragma once

#include <functional>

#include "common/screens/program_context.hpp"

namespace tallix {

using ProgramRun = std::function<RunResult(ProgramContext&)>;

// A program that writes the books, run on the books' folder as the audit
// log sees it: every write of a record is logged before it is made, under
// the program's name, the user's and the time of the console's clock.
ProgramRun with_audit_log(const char* program, ProgramRun run);

}  // namespace tallix
