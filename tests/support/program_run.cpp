/*
 * Wires a console, a printer and a fixed clock together for one program run and hands back its
 * result.
 */
#include "support/program_run.hpp"

#include "common/console/console.hpp"
#include "common/devices/screen_printout.hpp"
#include "support/program_fixture.hpp"

namespace tallix::testing {

RunResult run_program(Storage& storage, ScriptedTerminal& terminal,
                      const ProgramRun& run) {
  // These objects refer to one another and end on return, so `run` must not keep the context, and
  // the printer's listings are gone afterwards.
  FixedClock clock;
  Console console(terminal, clock);
  CapturingPrinter printer;
  PrinterScreenCopy screen_copy(printer);
  console.print_screen_to(screen_copy);
  ProgramContext context{console, storage, printer};
  return run(context);
}

RunResult run_program_with_keys(Storage& storage, std::string_view keys,
                                const ProgramRun& run) {
  ScriptedTerminal terminal;
  terminal.type(keys);
  return run_program(storage, terminal, run);
}

}  // namespace tallix::testing
