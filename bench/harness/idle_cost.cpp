/*
 * Measures the processor time and peak memory a program uses while it sits at its menu. A tmux
 * session starts it and signs on, the pane's pid leads to its entries under /proc, and two
 * readings of its tick counter on either side of a timed wait give the cost. The order matters:
 * the pid is checked against the binary before any figure is read, and the menu is looked for
 * again after the last reading.
 */
#include "harness/idle_cost.hpp"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "harness/child_process.hpp"
#include "harness/tmux_pane.hpp"

namespace tallix::bench {

namespace {

// utime + stime of the process, in clock ticks.
long processor_ticks(pid_t pid) {
  const std::string path = "/proc/" + std::to_string(pid) + "/stat";
  const std::string stat = file_text(path);
  // The name may itself hold blanks or parentheses, so fields can be counted reliably only after
  // the last ')'.
  const std::size_t name_end = stat.rfind(')');
  if (name_end == std::string::npos) {
    throw std::runtime_error("cannot read " + path);
  }
  // After the name: state (field 3) ... utime (14), stime (15).
  std::istringstream fields(stat.substr(name_end + 1));
  std::string field;
  long utime = 0;
  long stime = 0;
  // The count is tested before the read, so nothing is read past field 15 and a failed stream
  // afterwards means the line was too short.
  for (int number = 3; number <= 15 && fields >> field; ++number) {
    if (number == 14) utime = std::stol(field);
    if (number == 15) stime = std::stol(field);
  }
  if (!fields) throw std::runtime_error("cannot read " + path);
  return utime + stime;
}

long peak_rss_kib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  // Also the result when the status file cannot be opened, as getline then fails at once.
  return 0;
}

}  // namespace

IdleCost measure_idle_cost(const IdleProgram& program) {
  const TmuxPane session(program.tmux_socket, program.session_name,
                         program.folder, program.binary);
  session.wait_for_screen("Password");
  session.type(program.password);
  session.wait_for_screen(program.menu_banner);

  std::string pid_text = session.tmux(
      {"display", "-p", "-t", program.session_name, "#{pane_pid}"});
  // If the text is all blanks and newlines the search gives npos, and npos + 1 wraps to 0:
  // everything is erased and the empty test below catches it.
  pid_text.erase(pid_text.find_last_not_of("\n ") + 1);
  if (pid_text.empty() ||
      pid_text.find_first_not_of("0123456789") != std::string::npos) {
    throw std::runtime_error("tmux gave no pane pid but \"" + pid_text + "\"");
  }
  const auto pid = static_cast<pid_t>(std::stol(pid_text));
  std::error_code error;
  const std::filesystem::path running =
      std::filesystem::read_symlink("/proc/" + pid_text + "/exe", error);
  // Both paths are resolved first, so a symbolic link in the path of the binary does not count as
  // a different program.
  if (error || std::filesystem::weakly_canonical(running, error) !=
                   std::filesystem::weakly_canonical(program.binary, error)) {
    throw std::runtime_error("the pane's process " + pid_text + " is not " +
                             program.binary);
  }

  // The menu is on the screen; a moment for its last output to go out.
  sleep_unless_interrupted(0.1);
  IdleCost cost;
  cost.ticks_per_second = ::sysconf(_SC_CLK_TCK);
  const long before = processor_ticks(pid);
  sleep_unless_interrupted(program.seconds);
  const long after = processor_ticks(pid);
  cost.peak_rss_kib = peak_rss_kib(pid);
  cost.ticks = after - before;
  // At 100 ticks per second, 3 ticks give 30 ms, and one tick, 10 ms, is the smallest step the
  // result can show.
  cost.ms = 1000.0 * static_cast<double>(cost.ticks) /
            static_cast<double>(cost.ticks_per_second);
  // Still at its menu, not ended or stopped on an error.
  session.wait_for_screen(program.menu_banner);
  return cost;
}

}  // namespace tallix::bench
