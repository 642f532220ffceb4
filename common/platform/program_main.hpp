#pragma once

#include <functional>

#include "common/files/books_lock.hpp"
#include "common/screens/program_context.hpp"

namespace tallix {

// What a program is, for its start: its name, what its --help says, and
// whether it writes the books (and so holds them while it runs).
struct ProgramInfo {
  enum class Books { kReads, kWrites };
  const char* name = "";
  const char* summary = "";
  Books books = Books::kReads;
};

// A program that writes the books takes those of the current folder before
// it reads anything; one that only reads them takes no lock.
BooksLock hold_books(const ProgramInfo& program);

// The whole life of a program on the real terminal: sets up the console, the
// files of the current folder and the printer, runs the program, and then
// starts the program it hands over to. An error stop shows its message on
// the screen and on standard error and ends with exit status 1, the terminal
// restored and the files closed; so do Ctrl-Break and the signals SIGINT,
// SIGTERM and SIGHUP.
// The arguments are read first, then the terminal is checked, then a
// program that writes the books takes them; only then is any file opened.
int program_main(const ProgramInfo& program, int argc, char** argv,
                 const std::function<RunResult(ProgramContext&)>& run);

}  // namespace tallix
