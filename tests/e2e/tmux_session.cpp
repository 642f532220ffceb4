/*
 * Runs a program inside a private tmux server so a test can type keys, resize the pane and read
 * back the screen, the cursor, the exit status and the terminal settings. The constructor starts
 * the server with a shell wrapper in its pane, and the destructor kills it. Requests pass from a
 * session method through tmux_checked and tmux to run_command, which spawns one tmux client and
 * collects its output; PaneText and StyledPane turn that output into rows and cells. The wrapper
 * reports through files in a control folder, which exit_status, program_pid and the
 * terminal_settings methods read. Nothing tells the test that the screen has changed, so the
 * wait_for methods look again and again until a deadline.
 */
#include "e2e/tmux_session.hpp"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>

extern char** environ;

namespace tallix::testing {

namespace {

using namespace std::chrono_literals;

// One fixed name is enough, because each TmuxSession talks to a server of its own through its own
// socket name.
constexpr std::string_view kSessionName = "e2e";
// The pause between two looks in the waiting loops; a wait can overrun its timeout by about this
// much plus the time of the last tmux calls.
constexpr auto kPollInterval = 20ms;
// Well past the programs' 25 ms Esc delay, with room for a slow machine.
constexpr auto kAfterEscape = 150ms;

// Runs in the pane: $1 is the folder for the wrapper's own files, $2 the
// program's folder, the rest the command. The inner shell records its process
// id and then becomes the command, so the id is the program's. Files appear
// whole (written aside, then renamed), so a reader never sees half of one.
// The pane stays open after the command so that its last screen can be read.
constexpr std::string_view kWrapperScript = R"(control=$1
cd "$2" || exit 1
shift 2
stty -g > "$control/stty-before" 2>&1
sh -c 'echo $$ > "$0/pid.new" && mv "$0/pid.new" "$0/pid" && exec "$@"' "$control" "$@"
status=$?
stty -g > "$control/stty-after" 2>&1
echo "$status" > "$control/status.new" && mv "$control/status.new" "$control/status"
exec sleep 86400
)";

// Owns one file descriptor and closes it when it goes; -1 stands for none. Moving hands the
// descriptor over and leaves -1 behind, so two objects never close the same number.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  ~UniqueFd() { reset(); }
  UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
      reset();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;

  int get() const { return fd_; }
  // May be called more than once. Setting -1 after the close matters: the system reuses descriptor
  // numbers, and a second close could hit a file opened since.
  void reset() {
    if (fd_ >= 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }

 private:
  int fd_ = -1;
};

struct Pipe {
  UniqueFd read_end;
  UniqueFd write_end;
};

// Close-on-exec keeps the pipe's own descriptors out of spawned programs. A child gets just the
// copies that dup2 makes on its standard streams, since dup2 clears the flag on the copy. An end
// inherited by accident would delay the end of file that run_command waits for.
Pipe make_pipe() {
  std::array<int, 2> fds{-1, -1};
  if (::pipe2(fds.data(), O_CLOEXEC) != 0) {
    throw std::system_error(errno, std::generic_category(), "pipe2");
  }
  return Pipe{UniqueFd(fds[0]), UniqueFd(fds[1])};
}

// Ties the init and destroy calls of the spawn actions to a scope, so that they are released on
// early returns and exceptions too. Not copyable, because two copies would destroy the same
// actions twice.
class SpawnActions {
 public:
  SpawnActions() { ::posix_spawn_file_actions_init(&actions_); }
  ~SpawnActions() { ::posix_spawn_file_actions_destroy(&actions_); }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
  posix_spawn_file_actions_t* get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_{};
};

// Builds the null-terminated pointer array that posix_spawn expects. The pointers borrow from the
// strings given, so that vector must outlive the result and stay unchanged; a temporary must not
// be passed.
std::vector<char*> c_strings(const std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  pointers.reserve(texts.size() + 1);
  for (const std::string& text : texts) {
    pointers.push_back(const_cast<char*>(text.c_str()));
  }
  pointers.push_back(nullptr);
  return pointers;
}

struct CommandResult {
  int status = -1;  // exit status, -1 when it could not run or was killed
  std::string output;
  std::string errors;
};

// Runs a command found on PATH with no shell in between, its standard input
// from /dev/null, and collects both of its output streams.
CommandResult run_command(const std::vector<std::string>& arguments,
                          const std::vector<std::string>& environment) {
  Pipe output = make_pipe();
  Pipe errors = make_pipe();
  SpawnActions actions;
  ::posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null",
                                     O_RDONLY, 0);
  ::posix_spawn_file_actions_adddup2(actions.get(), output.write_end.get(),
                                     STDOUT_FILENO);
  ::posix_spawn_file_actions_adddup2(actions.get(), errors.write_end.get(),
                                     STDERR_FILENO);
  std::vector<char*> argv = c_strings(arguments);
  std::vector<char*> envp = c_strings(environment);
  pid_t pid = -1;
  // The error comes back as the return value, not in errno. argv[0] has no slash for tmux and
  // stty, so it is looked up on PATH.
  const int spawn_error = ::posix_spawnp(&pid, argv[0], actions.get(), nullptr,
                                         argv.data(), envp.data());
  // The parent must drop its own write ends before it reads: while one stays open, the read end
  // never reports end of file and the loop below would not finish.
  output.write_end.reset();
  errors.write_end.reset();
  CommandResult result;
  // With no child there is nothing to read or wait for; status stays -1 and the reason goes where
  // the command's own error text would be.
  if (spawn_error != 0) {
    result.errors = "cannot start " + arguments[0] + ": " +
                    std::generic_category().message(spawn_error);
    return result;
  }

  // Both streams at once, so that neither can fill up and stall the command.
  std::array<pollfd, 2> streams{pollfd{output.read_end.get(), POLLIN, 0},
                                pollfd{errors.read_end.get(), POLLIN, 0}};
  // Parallel to streams: index 0 is standard output, index 1 standard error.
  std::array<std::string*, 2> sinks{&result.output, &result.errors};
  int open_streams = 2;
  while (open_streams > 0) {
    // Waits without a time limit. The loop ends when both pipes reach end of file, which takes the
    // closing of each copy of their write ends, not just the exit of the command.
    if (::poll(streams.data(), streams.size(), -1) < 0) {
      if (errno == EINTR) {
        continue;
      }
      break;
    }
    for (std::size_t i = 0; i < streams.size(); ++i) {
      // Any event leads to a read, not just POLLIN: a closed pipe can report POLLHUP alone, and
      // the read that then returns 0 is what ends the stream.
      if (streams[i].fd < 0 || streams[i].revents == 0) {
        continue;
      }
      std::array<char, 4096> buffer{};
      const ssize_t got = ::read(streams[i].fd, buffer.data(), buffer.size());
      if (got > 0) {
        sinks[i]->append(buffer.data(), static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        streams[i].fd = -1;  // poll skips negative descriptors
        --open_streams;
      }
    }
  }

  int wait_status = 0;
  // Collects the child so that no zombie stays behind, trying again when a signal interrupts the
  // wait. A command ended by a signal has no exit status, so result.status keeps its -1.
  while (::waitpid(pid, &wait_status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(wait_status)) {
    result.status = WEXITSTATUS(wait_status);
  }
  return result;
}

// The caller's environment without what would tie tmux or the programs to the
// caller's own terminal, tmux server or settings, in a UTF-8 locale.
std::vector<std::string> clean_environment() {
  std::vector<std::string> environment;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    const std::string_view setting(*entry);
    // An entry without "=" gives npos, and substr then takes the whole entry as its name.
    const std::string_view name = setting.substr(0, setting.find('='));
    if (name == "TMUX" || name == "TMUX_PANE" || name == "TERM" ||
        name == "LANG" || name.starts_with("LC_") ||
        name.starts_with("TALLIX_") || name == "ESCDELAY") {
      continue;
    }
    environment.emplace_back(setting);
  }
  // Added after the loop has dropped the caller's TERM, LANG and LC_ settings, so each of these
  // names stands in the result once.
  environment.emplace_back("TERM=xterm-256color");
  environment.emplace_back("LANG=C.UTF-8");
  environment.emplace_back("LC_ALL=C.UTF-8");
  return environment;
}

// A newline at the very end adds no extra line, while empty lines in between are kept, so a line's
// place in the result is still its row on the screen.
std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) {
    lines.push_back(line);
  }
  return lines;
}

std::string without_trailing_blanks(std::string text) {
  while (!text.empty() && text.back() == ' ') {
    text.pop_back();
  }
  return text;
}

// UTF-8 continuation bytes have the top bits 10. In "é", bytes C3 A9, C3 masks to C0 and starts a
// glyph; A9 masks to 80 and belongs to the one before.
bool is_continuation_byte(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U;
}

// One UTF-8 sequence per column: the pane holds no wide glyphs.
std::vector<std::string> glyphs_of(std::string_view text) {
  // The first byte is taken whatever it is, so the loop moves on even through a stray continuation
  // byte. "é[" gives two glyphs from three bytes.
  std::vector<std::string> glyphs;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t end = i + 1;
    while (end < text.size() && is_continuation_byte(text[end])) {
      ++end;
    }
    glyphs.emplace_back(text.substr(i, end - i));
    i = end;
  }
  return glyphs;
}

// None means the file could not be opened, which callers that poll take as not there yet; an empty
// file gives an empty string instead.
std::optional<std::string> read_whole_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  return std::string(std::istreambuf_iterator<char>(in),
                     std::istreambuf_iterator<char>());
}

// Reads the number at the start of the first line: "12\n" gives 12 and "7 x" gives 7. Empty text,
// a leading blank or plus sign, and a number too large for int give none.
std::optional<int> parse_int(std::string_view text) {
  text = text.substr(0, text.find_first_of("\r\n"));
  int value = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end == text.data()) {
    return std::nullopt;
  }
  return value;
}

// tmux takes any argument that ends in ";" as the end of a command (the ";"
// cut off), unless a backslash stands before that ";", which then becomes the
// ";" itself. Free text must not be cut.
std::string literal_argument(std::string_view text) {
  // "a;" becomes "a\;", while "a;b" stays as it is because the ";" is not last.
  std::string argument(text);
  if (argument.ends_with(';')) {
    argument.insert(argument.size() - 1, 1, '\\');
  }
  return argument;
}

// The process number alone can come back: a server left by a test that
// crashed in an earlier run would then hold the name, so the start time goes
// into it too.
std::string unique_socket_name() {
  // The time is taken once per process, at the first call; the counter then tells the sessions of
  // this process apart, and being atomic it does so across threads as well.
  static std::atomic<int> counter{0};
  static const long long started =
      std::chrono::steady_clock::now().time_since_epoch().count();
  return "tallix-e2e-" + std::to_string(::getpid()) + "-" +
         std::to_string(started) + "-" + std::to_string(counter.fetch_add(1));
}

// Applies one SGR sequence ("1;97" of "\e[1;97m") to the running style.
void apply_sgr(std::string_view parameters, StyledCell& style) {
  // First splits the parameters into codes, an empty part counting as 0; because the loop runs
  // while start <= size, an empty string still gives one 0, the plain reset "\e[m". Then applies
  // the codes in order: "1;97" sets bold and the foreground 97 - 90 + 8 = 15. Codes not listed
  // change nothing.
  std::vector<int> codes;
  std::size_t start = 0;
  while (start <= parameters.size()) {
    std::size_t end = parameters.find_first_of(";:", start);
    if (end == std::string_view::npos) {
      end = parameters.size();
    }
    codes.push_back(
        parse_int(parameters.substr(start, end - start)).value_or(0));
    start = end + 1;
  }
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const int code = codes[i];
    if (code == 0) {
      style = StyledCell{};
    } else if (code == 1) {
      style.bold = true;
    } else if (code == 22) {
      style.bold = false;
    } else if (code == 7) {
      style.reverse = true;
    } else if (code == 27) {
      style.reverse = false;
    } else if (code >= 30 && code <= 37) {
      style.foreground = code - 30;
    } else if (code >= 90 && code <= 97) {
      style.foreground = code - 90 + 8;
    } else if (code == 39) {
      style.foreground = StyledCell::kDefaultColour;
    } else if (code >= 40 && code <= 47) {
      style.background = code - 40;
    } else if (code >= 100 && code <= 107) {
      style.background = code - 100 + 8;
    } else if (code == 49) {
      style.background = StyledCell::kDefaultColour;
    } else if (code == 38 || code == 48) {
      // Extended colours take the codes that follow as arguments: "38;5;12" sets the foreground to
      // 12 and skips two codes. Without the skip, the 5 and the 12 would be read as codes of their
      // own.
      int& colour = code == 38 ? style.foreground : style.background;
      if (i + 2 < codes.size() && codes[i + 1] == 5) {
        colour = codes[i + 2];
        i += 2;
      } else if (i + 4 < codes.size() && codes[i + 1] == 2) {
        colour = 256;  // a direct colour: none of ours
        i += 4;
      }
    }
  }
}

}  // namespace

// ---------------------------------------------------------------- PaneText

PaneText::PaneText(std::vector<std::string> rows) : rows_(std::move(rows)) {
  // Always exactly kPaneRows rows, padded with empty ones or cut, whatever the size of the pane
  // was. Together with the removal of trailing blanks this lets two screens be compared as plain
  // text.
  rows_.resize(kPaneRows);
  for (std::string& row : rows_) {
    row = without_trailing_blanks(std::move(row));
  }
}

// Rows count from 1. A row outside the screen reads as empty; the static string gives the returned
// reference something lasting to point at.
const std::string& PaneText::row(int row) const {
  static const std::string kNoRow;
  if (row < 1 || row > static_cast<int>(rows_.size())) {
    return kNoRow;
  }
  return rows_[static_cast<std::size_t>(row - 1)];
}

// Columns count glyphs from 1, not bytes, and a column past the end of the stripped row reads as a
// blank. For the row " Name: ]AB", three columns from column 9 give "AB ". The column >= 1 test
// must come first, since a lower column would wrap to a huge index.
std::string PaneText::text_at(int row_number, int first_column,
                              int count) const {
  const std::vector<std::string> glyphs = glyphs_of(row(row_number));
  std::string text;
  for (int column = first_column; column < first_column + count; ++column) {
    const auto index = static_cast<std::size_t>(column - 1);
    text += column >= 1 && index < glyphs.size() ? glyphs[index] : " ";
  }
  return text;
}

// Looks within one row at a time, so text that runs over a row's end is not found.
bool PaneText::contains(std::string_view text) const {
  for (const std::string& row : rows_) {
    if (row.find(text) != std::string::npos) {
      return true;
    }
  }
  return false;
}

std::string PaneText::dump() const {
  std::string text;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const std::string number = std::to_string(i + 1);
    text +=
        std::string(3 - number.size(), ' ') + number + "|" + rows_[i] + "\n";
  }
  return text;
}

// -------------------------------------------------------------- StyledPane

StyledPane::StyledPane(std::string_view captured)
    : cells_(kPaneRows, std::vector<StyledCell>(kPaneColumns)) {
  // tmux carries the style from one row to the next, so the text is read as
  // one stream.
  StyledCell style;
  // Zero-based here, unlike the 1-based rows and columns that at() takes.
  std::size_t row = 0;
  std::size_t column = 0;
  for (std::size_t i = 0; i < captured.size();) {
    const char byte = captured[i];
    if (byte == '\n') {
      ++row;
      column = 0;
      ++i;
    } else if (byte == '\x1b' && i + 1 < captured.size() &&
               captured[i + 1] == '[') {
      // A control sequence runs up to its final byte, which lies between "@" and "~". Just those
      // ending in "m" set the style; others are skipped whole so that their parameters do not land
      // in cells as text.
      std::size_t end = i + 2;
      while (end < captured.size() &&
             !(captured[end] >= '@' && captured[end] <= '~')) {
        ++end;
      }
      if (end < captured.size() && captured[end] == 'm') {
        apply_sgr(captured.substr(i + 2, end - i - 2), style);
      }
      // If the text stops inside a sequence, end equals the size and this steps past it, which
      // ends the loop.
      i = end + 1;
    } else if (byte == '\x1b') {
      i += 2;  // some other two-byte escape: no glyph of its own
    } else {
      std::size_t end = i + 1;
      while (end < captured.size() && is_continuation_byte(captured[end])) {
        ++end;
      }
      // Glyphs beyond the fixed grid are dropped, as after a resize to a larger pane, but the
      // column still counts on until the next newline.
      if (row < cells_.size() && column < cells_[row].size()) {
        StyledCell& cell = cells_[row][column];
        // The style is copied whole, its glyph included, so the cell's own glyph has to be set
        // after it.
        cell = style;
        cell.glyph = std::string(captured.substr(i, end - i));
      }
      ++column;
      i = end;
    }
  }
}

const StyledCell& StyledPane::at(int row, int column) const {
  static const StyledCell kOutside;
  if (row < 1 || row > kPaneRows || column < 1 || column > kPaneColumns) {
    return kOutside;
  }
  return cells_[static_cast<std::size_t>(row - 1)]
               [static_cast<std::size_t>(column - 1)];
}

// ------------------------------------------------------------- TmuxSession

bool TmuxSession::tmux_available() {
  // A tmux that cannot be started leaves status at -1, so a missing program and a failing one both
  // give false.
  return run_command({"tmux", "-V"}, clean_environment()).status == 0;
}

TmuxSession::TmuxSession(const std::filesystem::path& working_folder,
                         const std::vector<std::string>& command,
                         const std::vector<std::string>& environment)
    : socket_name_(unique_socket_name()),
      target_(std::string(kSessionName)),
      tmux_environment_(clean_environment()) {
  // Checked before a server is started, so there is nothing to shut down when this throws.
  if (command.empty()) {
    throw std::invalid_argument("TmuxSession needs a command");
  }
  std::vector<std::string> arguments{
      "new-session", "-d", "-s", std::string(kSessionName), "-x",
      std::to_string(kPaneColumns), "-y", std::to_string(kPaneRows), "--",
      // tmux sets TERM in the pane from its own default-terminal, so the
      // pane's settings are made by env itself.
      "env", "-u", "TMUX", "-u", "TMUX_PANE", "TERM=xterm-256color",
      "LANG=C.UTF-8", "LC_ALL=C.UTF-8"};
  // These follow the defaults above, and env lets the later of two settings win: a test that
  // passes TERM=dumb replaces xterm-256color.
  for (const std::string& setting : environment) {
    arguments.push_back(literal_argument(setting));
  }
  // After the script, sh takes "tallix-e2e" as $0, the control folder as $1 and the working folder
  // as $2; the command's words follow, and the script's shift leaves just those in "$@".
  arguments.insert(arguments.end(),
                   {"/bin/sh", "-c", std::string(kWrapperScript), "tallix-e2e",
                    literal_argument(control_.path().string()),
                    literal_argument(working_folder.string())});
  for (const std::string& argument : command) {
    arguments.push_back(literal_argument(argument));
  }
  // No client ever attaches: the window keeps the size it is given, and no
  // status line takes a row of it.
  arguments.insert(
      arguments.end(),
      {";", "set-option", "-g", "window-size", "manual", ";", "set-option",
       "-g", "status", "off", ";", "resize-window", "-t", target_, "-x",
       std::to_string(kPaneColumns), "-y", std::to_string(kPaneRows)});
  tmux_checked(arguments);

  // A constructor that throws never gets its destructor run, so the server now running has to be
  // shut down here before the exception goes on.
  try {
    // The format holds a newline, so tmux answers with two lines: the size, then the path of the
    // socket file, which shut_down needs in order to remove it.
    const std::vector<std::string> facts = split_lines(
        tmux_checked({"display-message", "-p", "-t", target_,
                      "#{pane_width}x#{pane_height}\n#{socket_path}"}));
    if (facts.size() == 2) {
      socket_path_ = facts[1];
    }
    const std::string size = facts.empty() ? std::string() : facts[0];
    const std::string wanted =
        std::to_string(kPaneColumns) + "x" + std::to_string(kPaneRows);
    // Row and column numbers in the tests rest on this size, so another one is an error at once
    // rather than a puzzling mismatch later.
    if (size != wanted) {
      throw std::runtime_error("the tmux pane is " + size + ", not " + wanted);
    }
  } catch (...) {
    shut_down();
    throw;
  }
}

TmuxSession::~TmuxSession() { shut_down(); }

// Uses the unchecked tmux call, because a server that has already gone is no failure here. The
// error_code form of remove keeps a failed removal from throwing out of the destructor.
void TmuxSession::shut_down() {
  tmux({"kill-server"});
  // The server leaves its socket behind.
  if (!socket_path_.empty()) {
    std::error_code error;
    std::filesystem::remove(socket_path_, error);
  }
}

TmuxSession::TmuxResult TmuxSession::tmux(
    const std::vector<std::string>& arguments) const {
  // -L picks this session's own server by socket name, and /dev/null as the configuration file
  // keeps the user's tmux settings out.
  std::vector<std::string> full{"tmux", "-L", socket_name_, "-f", "/dev/null"};
  full.insert(full.end(), arguments.begin(), arguments.end());
  CommandResult result = run_command(full, tmux_environment_);
  return TmuxResult{result.status, std::move(result.output),
                    std::move(result.errors)};
}

// For calls that must succeed: returns what tmux printed, or throws with the command, its status
// and its error text. The command is cut to 200 characters, since new-session carries the whole
// wrapper script.
std::string TmuxSession::tmux_checked(
    const std::vector<std::string>& arguments) const {
  TmuxResult result = tmux(arguments);
  if (result.status != 0) {
    std::string command;
    for (const std::string& argument : arguments) {
      command += " " + argument;
    }
    throw std::runtime_error(
        "tmux" + command.substr(0, 200) + " failed with status " +
        std::to_string(result.status) + ": " + result.errors);
  }
  return std::move(result.output);
}

std::string TmuxSession::control_file(std::string_view name) const {
  return (control_.path() / name).string();
}

// -l sends the text as characters, so "Enter" arrives as five letters and not as the key; send_key
// is the one for key names.
void TmuxSession::send_text(std::string_view text) {
  if (text.empty()) {
    return;
  }
  tmux_checked(
      {"send-keys", "-t", target_, "-l", "--", literal_argument(text)});
}

// Sends one glyph per tmux call, so the keys arrive one after another and a multi-byte character
// is never split.
void TmuxSession::type(std::string_view text) {
  for (const std::string& glyph : glyphs_of(text)) {
    send_text(glyph);
  }
}

// The pause after Escape lets the program take it as a key of its own; a key sent at once could be
// read together with it as one escape sequence.
void TmuxSession::send_key(std::string_view key_name) {
  tmux_checked({"send-keys", "-t", target_, "--", literal_argument(key_name)});
  if (key_name == "Escape" || key_name == "Esc" || key_name == "C-[") {
    std::this_thread::sleep_for(kAfterEscape);
  }
}

// Returns once tmux has taken the new size, not once the program has redrawn, so a caller has to
// wait for the screen it expects.
void TmuxSession::resize(int columns, int rows) {
  tmux_checked({"resize-window", "-t", target_, "-x", std::to_string(columns),
                "-y", std::to_string(rows)});
}

PaneText TmuxSession::capture() const {
  return PaneText(
      split_lines(tmux_checked({"capture-pane", "-p", "-t", target_})));
}

std::string TmuxSession::capture_with_colours() const {
  return tmux_checked({"capture-pane", "-p", "-e", "-t", target_});
}

StyledPane TmuxSession::capture_styled() const {
  return StyledPane(capture_with_colours());
}

// tmux counts from 0 and PaneCursor from 1: the answer "1 8" becomes row 2, column 9.
PaneCursor TmuxSession::cursor() const {
  const std::string text = tmux_checked(
      {"display-message", "-p", "-t", target_, "#{cursor_y} #{cursor_x}"});
  const std::size_t blank = text.find(' ');
  const std::optional<int> y =
      parse_int(std::string_view(text).substr(0, blank));
  const std::optional<int> x =
      blank == std::string::npos
          ? std::nullopt
          : parse_int(std::string_view(text).substr(blank + 1));
  if (!x || !y) {
    throw std::runtime_error("tmux gave no cursor position: " + text);
  }
  return PaneCursor{*y + 1, *x + 1};
}

::testing::AssertionResult TmuxSession::wait_for(
    const std::function<bool(const PaneText&)>& predicate,
    std::string_view what, std::chrono::milliseconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // The look comes before the deadline check, so even a timeout of zero tests the screen once.
    const PaneText pane = capture();
    if (predicate(pane)) {
      return ::testing::AssertionSuccess();
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      // Asked for after the capture, so on a screen still changing the cursor can be newer than
      // the rows printed with it.
      const PaneCursor where = cursor();
      return ::testing::AssertionFailure()
             << "gave up waiting for " << what << "; the pane (cursor at row "
             << where.row << ", column " << where.column << "):\n"
             << pane.dump();
    }
    std::this_thread::sleep_for(kPollInterval);
  }
}

::testing::AssertionResult TmuxSession::wait_for_text(
    std::string_view text, std::chrono::milliseconds timeout) const {
  return wait_for([text](const PaneText& pane) { return pane.contains(text); },
                  "the text \"" + std::string(text) + "\"", timeout);
}

::testing::AssertionResult TmuxSession::wait_for_row(
    int row, std::string_view text, std::chrono::milliseconds timeout) const {
  // The whole row must match. Captured rows have lost their trailing blanks, so expected text that
  // ends in a blank can never match.
  return wait_for(
      [row, text](const PaneText& pane) { return pane.row(row) == text; },
      "row " + std::to_string(row) + " to read \"" + std::string(text) + "\"",
      timeout);
}

::testing::AssertionResult TmuxSession::wait_for_pane(
    const PaneText& expected, std::chrono::milliseconds timeout) const {
  return wait_for(
      [&expected](const PaneText& pane) { return pane == expected; },
      "the screen\n" + expected.dump(), timeout);
}

::testing::AssertionResult TmuxSession::wait_for_cursor(
    PaneCursor where, std::chrono::milliseconds timeout) const {
  // The pane handed in goes unused; each round asks tmux for the cursor separately.
  return wait_for([this, where](const PaneText&) { return cursor() == where; },
                  "the cursor at row " + std::to_string(where.row) +
                      ", column " + std::to_string(where.column),
                  timeout);
}

::testing::AssertionResult TmuxSession::wait_until_settled(
    std::chrono::milliseconds quiet, std::chrono::milliseconds timeout) const {
  // The state shared by the rounds below: the last screen and cursor seen, and when they last
  // changed. The lambda holds them by reference, which is sound because wait_for returns before
  // they go.
  PaneText last = capture();
  PaneCursor last_cursor = cursor();
  auto changed_at = std::chrono::steady_clock::now();
  return wait_for(
      [&](const PaneText& pane) {
        const PaneCursor where = cursor();
        const auto now = std::chrono::steady_clock::now();
        // Any change of screen or cursor starts the quiet time again: with 100 ms of quiet and a
        // change seen at 60 ms, the wait ends at 160 ms at the earliest.
        if (pane != last || where != last_cursor) {
          last = pane;
          last_cursor = where;
          changed_at = now;
          return false;
        }
        return now - changed_at >= quiet;
      },
      "a settled screen", timeout);
}

// None while the program runs, because the wrapper writes the file after it has ended. The number
// is the shell's $?, so a program killed by a signal shows as 128 plus the signal number, 129 for
// SIGHUP.
std::optional<int> TmuxSession::exit_status() const {
  const std::optional<std::string> text =
      read_whole_file(control_file("status"));
  return text ? parse_int(*text) : std::nullopt;
}

std::optional<int> TmuxSession::wait_for_exit(
    std::chrono::milliseconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (const std::optional<int> status = exit_status()) {
      return status;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      return std::nullopt;
    }
    std::this_thread::sleep_for(kPollInterval);
  }
}

// Waits because the inner shell writes the file a moment after the session starts. The number
// stays right after the exec, which replaces the shell but keeps its process id.
std::optional<pid_t> TmuxSession::program_pid(
    std::chrono::milliseconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (const std::optional<std::string> text =
            read_whole_file(control_file("pid"))) {
      if (const std::optional<int> pid = parse_int(*text)) {
        return static_cast<pid_t>(*pid);
      }
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      return std::nullopt;
    }
    std::this_thread::sleep_for(kPollInterval);
  }
}

// Complete once program_pid has given a number, as the wrapper writes this file before it starts
// the inner shell; empty if the file cannot be opened.
std::string TmuxSession::terminal_settings_before() const {
  return read_whole_file(control_file("stty-before")).value_or("");
}

// Complete once exit_status has a value, since the wrapper writes this file before the status.
std::string TmuxSession::terminal_settings_after() const {
  return read_whole_file(control_file("stty-after")).value_or("");
}

// Reads the pane's terminal from outside while the program runs. The -g form is the one the
// wrapper saves, so the result can be compared directly with the settings before and after. The
// newline after the device path is cut off, or stty would look for a file with that name.
std::string TmuxSession::terminal_settings_now() const {
  const std::string tty =
      tmux_checked({"display-message", "-p", "-t", target_, "#{pane_tty}"});
  const CommandResult result = run_command(
      {"stty", "-F", tty.substr(0, tty.find('\n')), "-g"}, tmux_environment_);
  if (result.status != 0) {
    throw std::runtime_error("stty cannot read the pane's terminal: " +
                             result.errors);
  }
  return result.output;
}

}  // namespace tallix::testing
