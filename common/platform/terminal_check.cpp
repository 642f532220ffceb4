#include "common/platform/terminal_check.hpp"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

namespace tallix {

namespace {

// The TERM as it can be shown on standard error: anything but printable
// ASCII as "?", so that it cannot act on the terminal.
std::string shown(std::string_view text) {
  std::string out;
  for (const char c : text) {
    out.push_back(c >= ' ' && c <= '~' ? c : '?');
  }
  return out;
}

// What is wrong with the terminal type, or empty when it can be used. The
// terminfo entry is read and let go again: the session reads its own.
std::string terminal_type_fault(const char* term) {
  if (term == nullptr || *term == '\0') {
    return "TERM is not set: no terminal type to use";
  }
  const std::string name = "TERM=" + shown(term);
  int error = 0;
  if (setupterm(term, STDOUT_FILENO, &error) != OK) {
    return "unknown terminal type (" + name + ")";
  }
  const char* const cup = tigetstr("cup");
  const bool places_cursor =
      cup != nullptr && cup != reinterpret_cast<const char*>(-1);
  del_curterm(cur_term);
  if (!places_cursor) {
    return "the terminal type cannot place the cursor (" + name + ")";
  }
  return {};
}

}  // namespace

bool terminal_usable(const char* program_name) {
  std::string fault;
  if (::isatty(STDIN_FILENO) == 0) {
    fault = "standard input is not a terminal";
  } else if (::isatty(STDOUT_FILENO) == 0) {
    fault = "standard output is not a terminal";
  } else {
    fault = terminal_type_fault(std::getenv("TERM"));
  }
  if (fault.empty()) {
    return true;
  }
  std::cerr << program_name << ": " << fault << std::endl;
  return false;
}

}  // namespace tallix
