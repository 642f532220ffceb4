#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>

namespace tallix::bench {

// A client attached to a tmux session in control mode, as a terminal stays
// attached while a user types: keys go to the server over the client's
// connection, with no tmux process started per key, and the pane's output
// comes back as it is written (tmux's %output notifications), so the time
// from a key to what it draws is the program's and the terminal's, not the
// start of a helper process.
class TmuxControl {
 public:
  using Clock = std::chrono::steady_clock;

  TmuxControl(const std::string& socket, const std::string& session);
  ~TmuxControl();
  TmuxControl(const TmuxControl&) = delete;
  TmuxControl& operator=(const TmuxControl&) = delete;

  // Types the text as it stands (no quote characters in it); gives the time
  // just before the command went to the server.
  Clock::time_point type(const std::string& text);
  // The point in the pane's output from which the next wait looks.
  void mark();
  // Waits until `text` is in the pane's output after the mark; gives the
  // time the output holding it was read. Throws after 30 s.
  Clock::time_point wait_for(const std::string& text);

 private:
  // Reads what the client has printed, waiting at most `timeout_ms`; adds
  // the pane output of complete lines.
  void read_some(int timeout_ms);
  void take_line(const std::string& line);

  std::string session_;
  pid_t pid_ = -1;
  int to_client_ = -1;
  int from_client_ = -1;
  std::string pending_;  // printed by the client, not yet a whole line
  std::string output_;   // the pane's output since the client attached
  std::size_t from_ = 0;
};

}  // namespace tallix::bench
