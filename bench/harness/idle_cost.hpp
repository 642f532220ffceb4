#pragma once

#include <string>

namespace tallix::bench {

// A real program left waiting at its menu in a detached tmux session of its
// own (80 x 25, TERM=xterm-256color), signed on with the password.
struct IdleProgram {
  std::string binary;       // full path
  std::string folder;       // the books it runs on
  std::string menu_banner;  // text on the screen once the menu is up
  std::string password;
  // The socket of a tmux server of the benchmark's own, in its folder.
  std::string tmux_socket;
  std::string session_name;  // unique to this run
  int seconds = 5;
};

struct IdleCost {
  long ticks = 0;  // utime + stime gained over the wait
  double ms = 0.0;
  long ticks_per_second = 0;
  long peak_rss_kib = 0;  // VmHWM at the end of the wait
};

// Processor time the program used while it waited at its menu. Throws when
// the program does not reach its menu; the session is killed in any case.
IdleCost measure_idle_cost(const IdleProgram& program);

}  // namespace tallix::bench
