#pragma once

#include <functional>
#include <string_view>

#include "common/records/storage.hpp"
#include "common/screens/program_context.hpp"
#include "support/scripted_terminal.hpp"

namespace tallix::testing {

using ProgramRun = std::function<RunResult(ProgramContext&)>;

// Runs a whole program over the storage, its keys from the terminal's
// script, on the fixed day and with a printer that keeps the listings.
RunResult run_program(Storage& storage, ScriptedTerminal& terminal,
                      const ProgramRun& run);

// The same with the keys typed one byte each.
RunResult run_program_with_keys(Storage& storage, std::string_view keys,
                                const ProgramRun& run);

}  // namespace tallix::testing
