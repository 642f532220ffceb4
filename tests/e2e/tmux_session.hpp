#pragma once

// Drives a real program in a private tmux server, the way a user sits in
// front of it: an 80 x 25 terminal, keys typed one by one, and the screen read
// back as text (and with its colours).

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/program_fixture.hpp"

namespace tallix::testing {

inline constexpr int kPaneRows = 25;
inline constexpr int kPaneColumns = 80;

// Long enough for a program built with sanitizers on a busy machine.
inline constexpr std::chrono::milliseconds kSettleTimeout{10000};

// The pane as plain text: 25 rows, glyphs as UTF-8, trailing blanks dropped.
class PaneText {
 public:
  PaneText() = default;
  explicit PaneText(std::vector<std::string> rows);

  // Row 1 to 25, as the program's screen numbers them.
  const std::string& row(int row) const;
  // The glyphs of columns first_column.. (1-based), count of them; columns
  // past the row's end read as blanks.
  std::string text_at(int row, int first_column, int count) const;
  bool contains(std::string_view text) const;
  // Every row with its number, ready to read in a failure message.
  std::string dump() const;

  bool operator==(const PaneText&) const = default;

 private:
  std::vector<std::string> rows_;
};

// One cell of the pane with its colours, as tmux reports them.
struct StyledCell {
  static constexpr int kDefaultColour = -1;

  std::string glyph = " ";
  int foreground = kDefaultColour;  // 0-255, or the terminal's default
  int background = kDefaultColour;
  bool bold = false;
  bool reverse = false;
};

// The pane with colours, read from `capture-pane -e` output.
class StyledPane {
 public:
  explicit StyledPane(std::string_view captured);

  const StyledCell& at(int row, int column) const;

 private:
  std::vector<std::vector<StyledCell>> cells_;
};

struct PaneCursor {
  int row = 0;  // 1-based, like the program's screen
  int column = 0;
  bool operator==(const PaneCursor&) const = default;
};

// A tmux server of its own (own socket, no user configuration) holding one
// session of exactly 80 x 25 that runs one command. The command runs under a
// small shell wrapper that records the terminal settings before and after it,
// its process id and its exit status, and then keeps the pane open so the
// last screen can still be read. The server is killed on destruction.
class TmuxSession {
 public:
  // Whether a tmux client can be run at all.
  static bool tmux_available();

  // Starts `command` (argv; the program by full path) with `working_folder`
  // as its current folder. `environment` holds extra NAME=VALUE settings on
  // top of TERM=xterm-256color, LANG=C.UTF-8 and LC_ALL=C.UTF-8; the caller's
  // own TALLIX_* and ESCDELAY never reach the command, so a test that wants
  // them (TALLIX_PRINTER, say) passes them here.
  TmuxSession(const std::filesystem::path& working_folder,
              const std::vector<std::string>& command,
              const std::vector<std::string>& environment = {});
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Sends the text as it stands, in one go.
  void send_text(std::string_view text);
  // Types the text the way a user does: one key after the other, each sent
  // on its own.
  void type(std::string_view text);
  // Presses one named key: Enter, Escape, BSpace, F1, Up, C-c and so on.
  // After Escape it waits well past the programs' Esc delay, so that the next
  // key is not read as the rest of an escape sequence.
  void send_key(std::string_view key_name);

  // Makes the terminal another size, as a user dragging its window does.
  void resize(int columns, int rows);

  PaneText capture() const;
  // The raw `capture-pane -e` text: the rows with the SGR sequences tmux uses
  // to reproduce the colours.
  std::string capture_with_colours() const;
  StyledPane capture_styled() const;
  PaneCursor cursor() const;

  // Polls the pane until the predicate holds; on timeout the failure carries
  // the last screen.
  ::testing::AssertionResult wait_for(
      const std::function<bool(const PaneText&)>& predicate,
      std::string_view what,
      std::chrono::milliseconds timeout = kSettleTimeout) const;
  ::testing::AssertionResult wait_for_text(
      std::string_view text,
      std::chrono::milliseconds timeout = kSettleTimeout) const;
  // Waits until the row reads exactly `text` (trailing blanks dropped).
  ::testing::AssertionResult wait_for_row(
      int row, std::string_view text,
      std::chrono::milliseconds timeout = kSettleTimeout) const;
  // Waits until the whole pane reads as expected.
  ::testing::AssertionResult wait_for_pane(
      const PaneText& expected,
      std::chrono::milliseconds timeout = kSettleTimeout) const;
  ::testing::AssertionResult wait_for_cursor(
      PaneCursor where,
      std::chrono::milliseconds timeout = kSettleTimeout) const;
  // Waits until the text and the cursor have not changed for `quiet`.
  ::testing::AssertionResult wait_until_settled(
      std::chrono::milliseconds quiet = std::chrono::milliseconds{300},
      std::chrono::milliseconds timeout = kSettleTimeout) const;

  // The command's exit status once it has ended (128 + n after signal n).
  std::optional<int> exit_status() const;
  std::optional<int> wait_for_exit(
      std::chrono::milliseconds timeout = kSettleTimeout) const;
  // The process id of the command (which keeps it across exec), once known.
  std::optional<pid_t> program_pid(
      std::chrono::milliseconds timeout = kSettleTimeout) const;
  // `stty -g` of the pane's terminal just before the command started and just
  // after it ended (empty until then).
  std::string terminal_settings_before() const;
  std::string terminal_settings_after() const;
  // `stty -g` of the pane's terminal as it is now.
  std::string terminal_settings_now() const;

 private:
  struct TmuxResult {
    int status = -1;
    std::string output;
    std::string errors;
  };

  TmuxResult tmux(const std::vector<std::string>& arguments) const;
  // Runs tmux; when it does not succeed, throws what tmux said, which fails
  // the running test.
  std::string tmux_checked(const std::vector<std::string>& arguments) const;
  std::string control_file(std::string_view name) const;
  void shut_down();

  std::string socket_name_;
  std::string socket_path_;
  std::string target_;
  TempFolder control_;  // wrapper's files, apart from the program's folder
  std::vector<std::string> tmux_environment_;
};

}  // namespace tallix::testing
