#pragma once

#include <string>
#include <vector>

namespace tallix::bench {

// A real program as the pane's command in a detached tmux session of its
// own (80 x 25, TERM=xterm-256color) on the benchmark's own tmux server;
// killing the session when it goes ends the program, and the server with
// its last session.
class TmuxPane {
 public:
  TmuxPane(const std::string& socket, const std::string& session,
           const std::string& folder, const std::string& binary);
  ~TmuxPane();
  TmuxPane(const TmuxPane&) = delete;
  TmuxPane& operator=(const TmuxPane&) = delete;

  // Runs a tmux command on the server; returns what it printed.
  std::string tmux(std::vector<std::string> args) const;
  std::string screen() const;
  // Types the text as it stands.
  void type(const std::string& text) const;
  // Polls the screen until the text is on it; throws after 10 s with the
  // screen as it was.
  void wait_for_screen(const std::string& text) const;
  const std::string& session() const { return session_; }

 private:
  std::string socket_;
  std::string session_;
};

}  // namespace tallix::bench
