#include "common/platform/program_main.hpp"

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include "common/console/console.hpp"
#include "common/devices/file_printer.hpp"
#include "common/devices/screen_printout.hpp"
#include "common/files/books_lock.hpp"
#include "common/files/posix_storage.hpp"
#include "common/files/system_clock.hpp"
#include "common/machine/cp437.hpp"
#include "common/machine/error_stop.hpp"
#include "common/platform/command_printer.hpp"
#include "common/platform/curses_terminal.hpp"
#include "common/platform/program_arguments.hpp"
#include "common/platform/program_start.hpp"
#include "common/platform/terminal_check.hpp"
#include "common/platform/terminal_printer_wait.hpp"
#include "common/screens/books_in_use.hpp"

namespace tallix {

namespace {

std::unique_ptr<Printer> choose_printer(Storage& storage, PrinterWait& wait) {
  const char* command = std::getenv("TALLIX_PRINTER");
  if (command != nullptr && *command != '\0') {
    return std::make_unique<CommandPrinter>(command, &wait);
  }
  return std::make_unique<FilePrinter>(storage, &wait);
}

// The message as the old console wrote it: a new line, the message and where
// the program stopped, a new line.
void show_error_stop(Console& console, const ErrorStop& stop,
                     const char* program_name) {
  console.set_colours(kNormalColours);
  console.screen().new_line();
  console.print(stop.message() + " in " + program_name, Ending::kNewLine);
  console.present();
}

// On standard error too, a file name from the data shows as its glyphs: a
// control character in it must not reach the terminal and act there.
void report(const char* program_name, const std::string& message,
            const std::string& detail) {
  std::cerr << program_name << ": " << cp437_to_utf8(message);
  if (!detail.empty()) {
    std::cerr << "\n  " << cp437_to_utf8(detail);
  }
  std::cerr << std::endl;
}

}  // namespace

BooksLock hold_books(const ProgramInfo& program) {
  if (program.books == ProgramInfo::Books::kWrites) {
    return BooksLock(".");
  }
  return BooksLock();
}

int program_main(const ProgramInfo& program, int argc, char** argv,
                 const std::function<RunResult(ProgramContext&)>& run) {
  if (const auto status =
          answer_arguments(program, argc, argv, std::cout, std::cerr)) {
    return *status;
  }
  const char* const program_name = program.name;
  if (!terminal_usable(program_name)) {
    return EXIT_FAILURE;
  }
  PosixStorage storage;
  SystemClock clock;
  std::string next_program;
  try {
    const BooksLock books = hold_books(program);
    CursesTerminal terminal;
    Console console(terminal, clock);
    // Made after the terminal and ended before it: a listing that an
    // error stop cut short still reaches the printer while the terminal
    // can show the wait for it.
    TerminalPrinterWait printer_wait(terminal, console);
    const std::unique_ptr<Printer> printer =
        choose_printer(storage, printer_wait);
    PrinterScreenCopy screen_copy(*printer);
    console.print_screen_to(screen_copy);
    ProgramContext context{console, storage, *printer};
    try {
      const RunResult hand_over =
          books.in_use_by_another() ? books_in_use(console) : run(context);
      if (hand_over) {
        next_program = find_program(hand_over->program);
      }
      console.present();
    } catch (const ErrorStop& stop) {
      show_error_stop(console, stop, program_name);
      terminal.restore();
      report(program_name, stop.message(), stop.detail());
      return EXIT_FAILURE;
    } catch (const BreakStop&) {
      console.present();
      terminal.restore();
      report(program_name, "Break", "");
      return EXIT_FAILURE;
    }
  } catch (const TerminalSignal& signal) {
    // Everything is closed and the terminal restored by now: end the way the
    // signal would have ended the program.
    std::signal(signal.signal_number(), SIG_DFL);
    std::raise(signal.signal_number());
    return 128 + signal.signal_number();
  } catch (const ErrorStop& stop) {
    report(program_name, stop.message(), stop.detail());
    return EXIT_FAILURE;
  } catch (const std::runtime_error& failure) {
    // The terminal could not be started (an unknown TERM, no terminal).
    report(program_name, failure.what(), "");
    return EXIT_FAILURE;
  }
  if (next_program.empty()) {
    return EXIT_SUCCESS;
  }
  const int error = start_program(next_program);
  report(program_name, std::string(stop_message(StopKind::kFileNotFound)),
         next_program + ": " + std::to_string(error));
  return EXIT_FAILURE;
}

}  // namespace tallix
