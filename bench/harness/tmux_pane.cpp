/*
 * Runs a program in a detached tmux session and drives it from outside, with one tmux command for
 * each action. The session lasts as long as the object: the constructor starts it and the
 * destructor kills it.
 */
#include "harness/tmux_pane.hpp"

#include <chrono>
#include <stdexcept>

#include "harness/child_process.hpp"

namespace tallix::bench {

TmuxPane::TmuxPane(const std::string& socket, const std::string& session,
                   const std::string& folder, const std::string& binary)
    : socket_(socket), session_(session) {
  // The program is the pane's command itself (env execs it), so the pane's
  // pid is the program's.
  tmux({"new-session", "-d", "-s", session_, "-x", "80", "-y", "25", "-c",
        folder, "/usr/bin/env", "-u", "TMUX", "TERM=xterm-256color", binary});
}

TmuxPane::~TmuxPane() {
  // An exception leaving a destructor would end the whole benchmark, so a failed kill is
  // swallowed.
  try {
    tmux({"kill-session", "-t", session_});
  } catch (...) {  // the session has already ended
  }
}

std::string TmuxPane::tmux(std::vector<std::string> args) const {
  args.insert(args.begin(), {"tmux", "-S", socket_});
  return run_for_output(args);
}

std::string TmuxPane::screen() const {
  return tmux({"capture-pane", "-p", "-t", session_});
}

// With -l the text is sent as plain characters, so "Enter" would be typed as five letters; no
// Enter key is added.
void TmuxPane::type(const std::string& text) const {
  tmux({"send-keys", "-l", "-t", session_, text});
}

// Captures the screen about every 20 ms until the text is on it. Text already there at the call
// counts at once, and the last capture is kept for the error message.
void TmuxPane::wait_for_screen(const std::string& text) const {
  const auto give_up =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(10000);
  std::string last;
  while (std::chrono::steady_clock::now() < give_up) {
    last = screen();
    if (last.find(text) != std::string::npos) return;
    sleep_unless_interrupted(0.02);
  }
  throw std::runtime_error("\"" + text +
                           "\" did not come on the screen within 10 s; the "
                           "screen was:\n" +
                           last);
}

}  // namespace tallix::bench
