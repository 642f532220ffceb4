#include "harness/terminal_report.hpp"

#include <chrono>
#include <filesystem>

#include "harness/tmux_control.hpp"
#include "harness/tmux_pane.hpp"

namespace tallix::bench {

namespace fs = std::filesystem;

std::vector<double> measure_terminal_report(const TerminalReport& report) {
  const TmuxPane pane(report.tmux_socket, report.session_name, report.folder,
                      report.binary);
  pane.wait_for_screen("Password");
  pane.type(report.password);
  pane.wait_for_screen("** TRANSACTION **");

  // Keys and output go through a client kept attached, as a terminal
  // stays attached while a user types.
  TmuxControl terminal(report.tmux_socket, report.session_name);
  const fs::path listing = fs::path(report.folder) / "LPT1.PRN";
  std::vector<double> ms;
  for (int run = 1; run <= report.runs; ++run) {
    terminal.mark();
    terminal.type("4");
    terminal.wait_for("(P)rinter");
    terminal.mark();
    const TmuxControl::Clock::time_point pressed = terminal.type("P");
    // The menu's prompt, drawn again once the report is done.
    const TmuxControl::Clock::time_point back = terminal.wait_for("Selection");
    ms.push_back(
        std::chrono::duration<double, std::milli>(back - pressed).count());
    if (run == 1 && !report.kept_listing.empty()) {
      fs::rename(listing, report.kept_listing);
    } else {
      fs::remove(listing);
    }
  }
  return ms;
}

}  // namespace tallix::bench
