#include "platform/curses_terminal.hpp"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "console/cp437.hpp"
#include "console/screen.hpp"
#include "platform/key_decoding.hpp"

// Last, and without its function-like macros: they would rewrite names such
// as clear() and erase() anywhere below.
#define NCURSES_NOMACROS
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>

namespace tallix {

namespace {

constexpr int kNeededRows = Screen::kScrollRows;  // row 25 is never written
constexpr int kNeededColumns = Screen::kColumns;
constexpr std::size_t kCells = Screen::kRows * Screen::kColumns;

// --- What the signal handlers may touch -----------------------------------

volatile std::sig_atomic_t g_stop_signal = 0;
volatile std::sig_atomic_t g_resized = 0;
volatile std::sig_atomic_t g_wake_fd = -1;  // write end of the self-pipe
termios g_shell_termios{};
bool g_have_shell_termios = false;
// Cursor shape and visibility, attributes, leaving the alternate screen:
// prepared at start-up so that a crashing program can still send them.
std::array<char, 256> g_reset_bytes{};
std::size_t g_reset_length = 0;
// The handlers and the ncurses session are the process's own: one terminal.
bool g_terminal_open = false;

void wake_waiter() {
  const int saved_errno = errno;
  const char byte = 0;
  const ssize_t written = ::write(g_wake_fd, &byte, 1);
  static_cast<void>(written);  // a full pipe already wakes the waiter
  errno = saved_errno;
}

void on_stop_signal(int signal_number) {
  g_stop_signal = signal_number;
  wake_waiter();
}

void on_resize(int) {
  g_resized = 1;
  wake_waiter();
}

// Only async-signal-safe calls: give the terminal back, then die of the
// signal as if nobody had caught it (SA_RESETHAND has put the default back;
// the raised signal is delivered when this handler returns).
void on_fatal_signal(int signal_number) {
  const ssize_t written =
      ::write(STDOUT_FILENO, g_reset_bytes.data(), g_reset_length);
  static_cast<void>(written);
  if (g_have_shell_termios) {
    ::tcsetattr(STDIN_FILENO, TCSANOW, &g_shell_termios);
  }
  ::raise(signal_number);
}

// Installs the handlers for as long as the terminal is in use. Installed
// before ncurses starts, so that it leaves SIGINT, SIGTERM and SIGWINCH to us.
class SignalHandlers {
 public:
  SignalHandlers() {
    install({SIGINT, SIGTERM, SIGHUP}, on_stop_signal, 0);
    install({SIGWINCH}, on_resize, SA_RESTART);
    install({SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}, on_fatal_signal,
            SA_RESETHAND);
  }
  ~SignalHandlers() {
    for (const auto& [signal_number, action] : previous_) {
      ::sigaction(signal_number, &action, nullptr);
    }
  }
  SignalHandlers(const SignalHandlers&) = delete;
  SignalHandlers& operator=(const SignalHandlers&) = delete;

 private:
  void install(std::initializer_list<int> signals, void (*handler)(int),
               int flags) {
    for (const int signal_number : signals) {
      struct sigaction action {};
      action.sa_handler = handler;
      action.sa_flags = flags;
      sigemptyset(&action.sa_mask);
      struct sigaction old {};
      ::sigaction(signal_number, &action, &old);
      previous_.emplace_back(signal_number, old);
    }
  }

  std::vector<std::pair<int, struct sigaction>> previous_;
};

// The self-pipe the signal handlers write to, so that a signal ends poll()
// even when it arrives just before the call.
class WakePipe {
 public:
  WakePipe() {
    if (::pipe2(fds_.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
      throw std::system_error(errno, std::generic_category(), "pipe2");
    }
    g_wake_fd = fds_[1];
  }
  ~WakePipe() {
    g_wake_fd = -1;
    ::close(fds_[0]);
    ::close(fds_[1]);
  }
  WakePipe(const WakePipe&) = delete;
  WakePipe& operator=(const WakePipe&) = delete;

  int read_end() const { return fds_[0]; }
  void empty() const {
    std::array<char, 64> bytes{};
    while (::read(fds_[0], bytes.data(), bytes.size()) > 0) {
    }
  }

 private:
  std::array<int, 2> fds_{-1, -1};
};

// ncurses needs a UTF-8 character type to read and write the glyphs. Only
// LC_CTYPE is touched: number formatting stays in the "C" locale.
void use_utf8_locale() {
  std::setlocale(LC_CTYPE, "");
  if (std::string_view(nl_langinfo(CODESET)) != "UTF-8") {
    std::setlocale(LC_CTYPE, "C.UTF-8");
  }
}

// A terminfo string, or empty when the terminal does not have it.
std::string capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) {
    return {};
  }
  return value;
}

// Terminfo padding ("$<5>") is for tputs; written raw it would show.
std::string without_padding(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.substr(i, 2) == "$<") {
      const std::size_t end = text.find('>', i);
      if (end != std::string_view::npos) {
        i = end;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

bool xterm_like() {
  const char* term = std::getenv("TERM");
  const std::string_view name = term == nullptr ? "" : term;
  for (const std::string_view prefix : {"xterm", "screen", "tmux", "rxvt",
                                        "vte", "alacritty", "foot", "kitty"}) {
    if (name.starts_with(prefix)) {
      return true;
    }
  }
  return false;
}

bool key_code_in_use(int code) {
  char* const sequence = keybound(code, 0);  // a copy for the caller
  const bool in_use = sequence != nullptr;
  std::free(sequence);
  return in_use;
}

// Ctrl with the cursor keys has no fixed ncurses code: ncurses numbers the
// terminal's extended key capabilities at start-up. Terminals also send
// sequences their TERM does not name (xterm's Ctrl keys under TERM=screen,
// another emulator's Home and End under a borrowed TERM); those are taught
// to ncurses here unless they clash with a key it knows.
std::vector<DynamicKey> learn_key_sequences() {
  struct CtrlKey {
    const char* capability;
    const char* xterm_sequence;
    key::Scan scan;
  };
  constexpr std::array<CtrlKey, 6> kCtrlKeys = {{
      {"kLFT5", "\x1b[1;5D", key::Scan::CtrlLeft},
      {"kRIT5", "\x1b[1;5C", key::Scan::CtrlRight},
      {"kHOM5", "\x1b[1;5H", key::Scan::CtrlHome},
      {"kEND5", "\x1b[1;5F", key::Scan::CtrlEnd},
      {"kPRV5", "\x1b[5;5~", key::Scan::CtrlPageUp},
      {"kNXT5", "\x1b[6;5~", key::Scan::CtrlPageDown},
  }};
  struct PlainKey {
    const char* sequence;
    int code;
  };
  // clang-format off
  constexpr std::array<PlainKey, 8> kPlainKeys = {{
      {"\x1b[1~", KEY_HOME}, {"\x1b[4~", KEY_END},
      {"\x1b[7~", KEY_HOME}, {"\x1b[8~", KEY_END},
      {"\x1b[H", KEY_HOME},  {"\x1b[F", KEY_END},
      {"\x1bOH", KEY_HOME},  {"\x1bOF", KEY_END},
  }};
  // clang-format on
  for (const PlainKey& plain : kPlainKeys) {
    if (key_defined(plain.sequence) == 0) {
      define_key(plain.sequence, plain.code);
    }
  }
  std::vector<DynamicKey> keys;
  int free_code = KEY_MAX + 0x200;
  for (const CtrlKey& ctrl : kCtrlKeys) {
    for (const std::string& sequence :
         {capability(ctrl.capability), std::string(ctrl.xterm_sequence)}) {
      if (sequence.empty()) {
        continue;
      }
      int code = key_defined(sequence.c_str());
      if (code == 0) {
        while (key_code_in_use(free_code)) {
          ++free_code;
        }
        code = free_code++;
        define_key(sequence.c_str(), code);
      }
      if (code > 0) {
        keys.push_back(DynamicKey{code, ctrl.scan});
      }
    }
  }
  return keys;
}

// DECSCUSR values, the parameter of the terminfo Ss capability.
enum class CursorShape { kDefault = 0, kBlock = 2, kUnderline = 4 };

CursorShape shape_of(const CursorState& cursor) {
  return cursor.start_line <= 3 ? CursorShape::kBlock : CursorShape::kUnderline;
}

}  // namespace

struct CursesTerminal::State {
  WakePipe wake_pipe;
  SignalHandlers signal_handlers;
  SCREEN* screen = nullptr;
  KeyDecoder decoder;
  std::string shape_format;  // Ss, or the xterm sequence; empty: none
  std::deque<KeyResult> keys;
  bool input_closed = false;

  std::array<Cell, kCells> wanted{};
  CursorState wanted_cursor{};
  std::array<Cell, kCells> drawn{};
  bool drawn_valid = false;
  bool size_message_shown = false;
  CursorState drawn_cursor{};
  bool cursor_shown = true;
  CursorShape shape_sent = CursorShape::kDefault;
  // Colour pairs are made as the screen first uses them.
  std::array<short, 16 * 8> pair_numbers{};
  short next_pair = 1;

  void prepare_reset_bytes();
  std::pair<attr_t, short> attributes(Colours colours);
  void draw_cell(int row, int column, const Cell& cell);
  void show_size_message();
  void draw();
  void send_shape(CursorShape shape);
  void take_signals();
  void read_keys();
  // The bell, at most ten times a second: a burst of refused keys is one
  // sound, not a queue of them for the terminal to play.
  void ring_bell() {
    const auto now = std::chrono::steady_clock::now();
    if (now - last_bell >= std::chrono::milliseconds(100)) {
      ::beep();
      last_bell = now;
    }
  }
  std::chrono::steady_clock::time_point last_bell{};
  // The oldest key read, or empty when there is none.
  KeyResult next_key() {
    if (keys.empty()) {
      return {};
    }
    KeyResult key = std::move(keys.front());
    keys.pop_front();
    return key;
  }
};

void CursesTerminal::State::prepare_reset_bytes() {
  std::string bytes;
  if (!shape_format.empty()) {
    bytes +=
        tiparm(shape_format.c_str(), static_cast<int>(CursorShape::kDefault));
  }
  bytes += without_padding(capability("sgr0"));
  bytes += without_padding(capability("cnorm"));
  bytes += without_padding(capability("rmcup"));
  g_reset_length = std::min(bytes.size(), g_reset_bytes.size());
  std::copy_n(bytes.begin(), g_reset_length, g_reset_bytes.begin());
}

// The PC colours 0-7 are black, blue, green, cyan, red, magenta, brown,
// light grey; 8-15 the bright ones. Without 16 colours bright is bold.
std::pair<attr_t, short> CursesTerminal::State::attributes(Colours colours) {
  constexpr std::array<short, 8> kCursesColour = {
      COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
      COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
  const bool bright = colours.foreground >= 8;
  if (!has_colors()) {
    return {bright ? A_BOLD : A_NORMAL, 0};
  }
  const bool sixteen = COLORS >= 16;
  const short foreground = static_cast<short>(
      kCursesColour[colours.foreground & 7] + (bright && sixteen ? 8 : 0));
  const short background = kCursesColour[colours.background & 7];
  const attr_t attribute = bright && !sixteen ? A_BOLD : A_NORMAL;
  short& pair = pair_numbers[static_cast<std::size_t>((foreground & 15) * 8 +
                                                      background)];
  if (pair == 0 && next_pair < COLOR_PAIRS) {
    init_pair(next_pair, foreground, background);
    pair = next_pair++;
  }
  return {attribute, pair};
}

void CursesTerminal::State::draw_cell(int row, int column, const Cell& cell) {
  const auto [attribute, pair] = attributes(cell.colours);
  const std::array<wchar_t, 2> text = {
      static_cast<wchar_t>(cp437_to_unicode(cell.code)), L'\0'};
  cchar_t character{};
  setcchar(&character, text.data(), attribute, pair, nullptr);
  // The bottom right corner reports ERR (the cursor cannot move on) but
  // the character is placed.
  mvadd_wch(row - 1, column - 1, &character);
}

void CursesTerminal::State::show_size_message() {
  const std::string needs = "needs " + std::to_string(kNeededColumns) + " x " +
                            std::to_string(kNeededRows) + ",";
  const std::string has =
      "has " + std::to_string(COLS) + " x " + std::to_string(LINES);
  std::vector<std::string> lines = {"Terminal too small: " + needs + " " + has};
  if (static_cast<int>(lines.front().size()) > COLS) {
    lines = {"Terminal too small:", needs, has};
  }
  erase();
  for (int row = 0; row < LINES && row < static_cast<int>(lines.size());
       ++row) {
    const std::string& line = lines[static_cast<std::size_t>(row)];
    mvaddnstr(row, 0, line.c_str(),
              std::min(COLS, static_cast<int>(line.size())));
  }
  curs_set(0);
  cursor_shown = false;
  refresh();
}

// Draws the wanted screen: only the cells that changed since the last time,
// everything after a resize.
void CursesTerminal::State::draw() {
  if (LINES < kNeededRows || COLS < kNeededColumns) {
    if (!size_message_shown) {
      show_size_message();
      size_message_shown = true;
      drawn_valid = false;
    }
    return;
  }
  bool changed = false;
  if (!drawn_valid) {
    erase();
    size_message_shown = false;
    changed = true;
  }
  const int rows = std::min(Screen::kRows, LINES);
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= Screen::kColumns; ++column) {
      const std::size_t i =
          static_cast<std::size_t>((row - 1) * Screen::kColumns + column - 1);
      if (!drawn_valid || drawn[i] != wanted[i]) {
        draw_cell(row, column, wanted[i]);
        changed = true;
      }
    }
  }
  drawn = wanted;
  drawn_valid = true;

  const CursorState& cursor = wanted_cursor;
  const bool visible = cursor.visible && cursor.row <= LINES;
  if (visible != cursor_shown) {
    curs_set(visible ? 1 : 0);
    cursor_shown = visible;
    changed = true;
  }
  if (changed || cursor.row != drawn_cursor.row ||
      cursor.column != drawn_cursor.column) {
    move(std::min(cursor.row, LINES) - 1, cursor.column - 1);
    drawn_cursor = cursor;
    refresh();
  }
  if (visible) {
    send_shape(shape_of(cursor));
  }
}

void CursesTerminal::State::send_shape(CursorShape shape) {
  if (shape_format.empty() || shape == shape_sent) {
    return;
  }
  const std::string bytes =
      tiparm(shape_format.c_str(), static_cast<int>(shape));
  const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
  static_cast<void>(written);
  shape_sent = shape;
}

// Handles what the signal handlers noted: a resize is redrawn at once, a
// stop signal ends the wait.
void CursesTerminal::State::take_signals() {
  wake_pipe.empty();
  if (g_resized != 0) {
    g_resized = 0;
    winsize size{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 &&
        size.ws_col > 0) {
      resizeterm(size.ws_row, size.ws_col);
    }
    drawn_valid = false;
    size_message_shown = false;
    draw();
  }
  const int stop_signal = g_stop_signal;
  if (stop_signal != 0) {
    g_stop_signal = 0;
    throw TerminalSignal(stop_signal);
  }
}

// ncurses reads the terminal into a buffer of its own, so everything it has
// is taken here before poll() is asked about the file again.
// The bytes are taken one by one (wgetch, not wget_wch): ncurses' own
// putting together of UTF-8 drops the keys that follow a byte which belongs
// to no character. The decoder does it instead.
void CursesTerminal::State::read_keys() {
  std::vector<int> burst;
  for (int input = wgetch(stdscr); input != ERR; input = wgetch(stdscr)) {
    if (input == KEY_RESIZE) {
      drawn_valid = false;
      size_message_shown = false;
      draw();
      continue;
    }
    burst.push_back(input);
  }
  bool refused = false;
  for (std::optional<KeyResult>& key : decoder.decode(burst)) {
    if (key) {
      keys.push_back(std::move(*key));
    } else {
      refused = true;
    }
  }
  if (refused) {
    ring_bell();
  }
}

CursesTerminal::CursesTerminal() {
  if (g_terminal_open) {
    throw std::logic_error("a second terminal in one program");
  }
  state_ = std::make_unique<State>();
  use_utf8_locale();
  g_have_shell_termios = ::tcgetattr(STDIN_FILENO, &g_shell_termios) == 0;
  state_->screen = newterm(nullptr, stdout, stdin);
  if (state_->screen == nullptr) {
    const char* term = std::getenv("TERM");
    throw std::runtime_error("cannot use the terminal (TERM=" +
                             std::string(term == nullptr ? "" : term) + ")");
  }
  raw();  // Ctrl-C arrives as key 3, not as SIGINT
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  nodelay(stdscr, TRUE);  // the waiting is done by poll()
  typeahead(-1);          // never leave a screen half drawn for pending keys
  // ncurses waits a full second after Esc unless told otherwise.
  if (std::getenv("ESCDELAY") == nullptr) {
    set_escdelay(25);
  }
  if (has_colors()) {
    start_color();
  }
  state_->decoder = KeyDecoder(learn_key_sequences());
  state_->shape_format = capability("Ss");
  if (state_->shape_format.empty() && xterm_like()) {
    state_->shape_format = "\x1b[%p1%d q";
  }
  state_->prepare_reset_bytes();
  g_terminal_open = true;
  state_->draw();
}

CursesTerminal::~CursesTerminal() { restore(); }

void CursesTerminal::present(const Screen& screen) {
  if (!state_) {
    return;
  }
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int column = 1; column <= Screen::kColumns; ++column) {
      state_->wanted[static_cast<std::size_t>((row - 1) * Screen::kColumns +
                                              column - 1)] =
          screen.cell(row, column);
    }
  }
  state_->wanted_cursor = screen.cursor();
  state_->draw();
}

KeyResult CursesTerminal::wait_key() {
  if (!state_) {
    throw std::logic_error("wait_key after the terminal was restored");
  }
  State& state = *state_;
  for (;;) {
    state.take_signals();
    state.read_keys();
    if (!state.keys.empty()) {
      return state.next_key();
    }
    if (state.input_closed) {
      throw TerminalSignal(SIGHUP);  // the terminal has gone away
    }
    std::array<pollfd, 2> watched = {{
        {STDIN_FILENO, POLLIN, 0},
        {state.wake_pipe.read_end(), POLLIN, 0},
    }};
    if (::poll(watched.data(), watched.size(), -1) < 0 && errno != EINTR) {
      throw std::system_error(errno, std::generic_category(), "poll");
    }
    if ((watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
      state.input_closed = true;
    }
  }
}

KeyResult CursesTerminal::poll_key() {
  if (!state_) {
    return {};
  }
  state_->take_signals();
  state_->read_keys();
  return state_->next_key();
}

void CursesTerminal::beep() {
  if (state_) {
    state_->ring_bell();
  }
}

// The terminal has one bell; a chirp is the same short sound. It never
// holds the program up, so a long paste into a full line is refused at once.
void CursesTerminal::chirp() { beep(); }

void CursesTerminal::restore() {
  if (!state_) {
    return;
  }
  if (state_->screen != nullptr) {
    endwin();
    if (state_->shape_sent != CursorShape::kDefault) {
      state_->send_shape(CursorShape::kDefault);
    }
    delscreen(state_->screen);
    state_->screen = nullptr;
  }
  if (g_have_shell_termios) {
    ::tcsetattr(STDIN_FILENO, TCSANOW, &g_shell_termios);
  }
  g_reset_length = 0;
  g_terminal_open = false;
  state_.reset();  // puts the signal handlers back and closes the pipe
}

}  // namespace tallix
