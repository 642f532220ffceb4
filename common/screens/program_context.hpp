#pragma once

#include <optional>
#include <string>

namespace tallix {

class Console;
class Storage;
class Printer;

// What a program's run is given: the console, the files of the current
// folder and the printer. Tests hand in scripted and temporary ones.
struct ProgramContext {
  Console& console;
  Storage& storage;
  Printer& printer;
};

// The program to start in place of the one that ends ("tallix.exe"). A run
// that ends without one returns to the operating system.
struct HandOver {
  std::string program;
};

using RunResult = std::optional<HandOver>;

}  // namespace tallix
