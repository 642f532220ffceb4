#pragma once

#include <string>
#include <vector>

namespace tallix::bench {

// The activity report to the printer as a user meets it: the real
// transactions program in tmux (80 x 25), signed on and at its menu, "4",
// and then the time from the P key sent to the menu drawn again in the
// terminal's output, both through one tmux client kept attached in control
// mode, as a user's terminal stays attached while the keys are typed.
struct TerminalReport {
  std::string binary;  // full path of the transactions program
  std::string folder;  // the books it runs on
  std::string password;
  std::string tmux_socket;  // the benchmark's own server
  std::string session_name;
  int runs = 1;  // reports, one after the other in the one session
  // Where the first report's LPT1.PRN is kept, for the byte check.
  std::string kept_listing;
};

// Milliseconds per report. Throws when the program does not come to its
// menu or back to it.
std::vector<double> measure_terminal_report(const TerminalReport& report);

}  // namespace tallix::bench
