/*
 * Mirrors the screen model onto the terminal through ncurses, sending only what differs from the
 * last drawing. A new screen is copied into the wanted cells, and drawing compares these with the
 * drawn cells, unless a redraw or resize has marked the drawn ones invalid. A window that is too
 * small gets a message instead, while the wanted cells stay current for when it grows. The
 * cursor's shape bypasses ncurses as raw bytes. An ncurses session must already be running, since
 * capabilities, colours and window size come from it.
 */
#include "common/platform/terminal_display.hpp"

#include <curses.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "common/machine/cp437.hpp"
#include "common/platform/curses_session.hpp"

namespace tallix {

namespace {

constexpr int kNeededRows = Screen::kScrollRows;  // row 25 is never written
constexpr int kNeededColumns = Screen::kColumns;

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

}  // namespace

// A terminal without the capability but with a known name gets the usual format, in which tiparm
// replaces %p1%d by the number: 4 gives Esc [ 4 q. If the format stays empty, the shape is never
// changed.
TerminalDisplay::TerminalDisplay() : shape_format_(capability("Ss")) {
  if (shape_format_.empty() && xterm_like()) {
    shape_format_ = "\x1b[%p1%d q";
  }
}

void TerminalDisplay::show(const Screen& screen) {
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int column = 1; column <= Screen::kColumns; ++column) {
      wanted_[static_cast<std::size_t>((row - 1) * Screen::kColumns + column -
                                       1)] = screen.cell(row, column);
    }
  }
  wanted_cursor_ = screen.cursor();
  draw();
}

void TerminalDisplay::redraw() {
  // Clearing both flags forces a full repaint, or a fresh size message with the new measurements
  // if the window is still too small.
  drawn_valid_ = false;
  size_message_shown_ = false;
  draw();
}

void TerminalDisplay::resize() {
  winsize size{};
  // A failed or zero answer keeps the size ncurses already has. resizeterm updates LINES and COLS,
  // so it must come before the redraw that reads them.
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 &&
      size.ws_col > 0) {
    resizeterm(size.ws_row, size.ws_col);
  }
  redraw();
}

bool TerminalDisplay::too_small() const {
  return LINES < kNeededRows || COLS < kNeededColumns;
}

std::string TerminalDisplay::reset_bytes() const {
  std::string bytes;
  if (!shape_format_.empty()) {
    bytes +=
        tiparm(shape_format_.c_str(), static_cast<int>(CursorShape::kDefault));
  }
  bytes += without_delays(capability("sgr0"));
  bytes += without_delays(capability("cnorm"));
  bytes += without_delays(capability("rmcup"));
  return bytes;
}

void TerminalDisplay::restore_cursor_shape() {
  if (shape_sent_ != CursorShape::kDefault) {
    send_shape(CursorShape::kDefault);
  }
}

short TerminalDisplay::colour_pair(short foreground, short background) {
  // Slot 0 means no pair made yet. Foreground 12 on background 7 uses slot 12 * 8 + 7 = 103. Once
  // the terminal's pairs run out, the result is 0, the default pair.
  short& pair = pair_numbers_[static_cast<std::size_t>((foreground & 15) * 8 +
                                                       background)];
  if (pair == 0 && next_pair_ < COLOR_PAIRS) {
    init_pair(next_pair_, foreground, background);
    pair = next_pair_++;
  }
  return pair;
}

// The PC colours 0-7 are black, blue, green, cyan, red, magenta, brown,
// light grey; 8-15 the bright ones. Without 16 colours bright is bold.
void TerminalDisplay::draw_cell(int row, int column, const Cell& cell) {
  constexpr std::array<short, 8> kCursesColour = {
      COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
      COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
  const Colours colours = cell.colours;
  const bool bright = colours.foreground >= 8;
  attr_t attribute = bright ? A_BOLD : A_NORMAL;
  short pair = 0;
  if (has_colors()) {
    const bool sixteen = COLORS >= 16;
    // PC colour 9 has low bits 1, blue, which is curses colour 4: it becomes 12 with sixteen
    // colours, or 4 in bold with fewer.
    const short foreground = static_cast<short>(
        kCursesColour[colours.foreground & 7] + (bright && sixteen ? 8 : 0));
    const short background = kCursesColour[colours.background & 7];
    attribute = bright && !sixteen ? A_BOLD : A_NORMAL;
    pair = colour_pair(foreground, background);
  }
  const std::array<wchar_t, 2> text = {
      static_cast<wchar_t>(cp437_to_unicode(cell.code)), L'\0'};
  cchar_t character{};
  setcchar(&character, text.data(), attribute, pair, nullptr);
  // The bottom right corner reports ERR (the cursor cannot move on) but
  // the character is placed.
  mvadd_wch(row - 1, column - 1, &character);
}

void TerminalDisplay::show_size_message() {
  const std::string needs = "needs " + std::to_string(kNeededColumns) + " x " +
                            std::to_string(kNeededRows) + ",";
  const std::string has =
      "has " + std::to_string(COLS) + " x " + std::to_string(LINES);
  std::vector<std::string> lines = {"Terminal too small: " + needs + " " + has};
  // At 40 x 20 the single line would take 46 characters, so it is split in three.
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
  // Recorded so that the next real drawing sees a difference and turns the cursor back on.
  cursor_shown_ = false;
  refresh();
}

// Only the cells that changed since the last time, everything after a
// resize.
void TerminalDisplay::draw() {
  if (too_small()) {
    if (!size_message_shown_) {
      show_size_message();
      size_message_shown_ = true;
      drawn_valid_ = false;
    }
    return;
  }
  bool changed = false;
  if (!drawn_valid_) {
    erase();
    size_message_shown_ = false;
    changed = true;
  }
  const int rows = std::min(Screen::kRows, LINES);
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= Screen::kColumns; ++column) {
      const std::size_t i =
          static_cast<std::size_t>((row - 1) * Screen::kColumns + column - 1);
      if (!drawn_valid_ || drawn_[i] != wanted_[i]) {
        draw_cell(row, column, wanted_[i]);
        changed = true;
      }
    }
  }
  // This also covers a row 25 that did not fit; a taller window arrives through resize(), which
  // repaints everything.
  drawn_ = wanted_;
  drawn_valid_ = true;

  const CursorState& cursor = wanted_cursor_;
  const bool visible = cursor.visible && cursor.row <= LINES;
  if (visible != cursor_shown_) {
    curs_set(visible ? 1 : 0);
    cursor_shown_ = visible;
    changed = true;
  }
  // Drawing cells moves the ncurses cursor, so it is put back after any change, even if its own
  // position is the same.
  if (changed || cursor.row != drawn_cursor_.row ||
      cursor.column != drawn_cursor_.column) {
    move(std::min(cursor.row, LINES) - 1, cursor.column - 1);
    drawn_cursor_ = cursor;
    refresh();
  }
  if (visible) {
    send_shape(cursor.start_line <= 3 ? CursorShape::kBlock
                                      : CursorShape::kUnderline);
  }
}

void TerminalDisplay::send_shape(CursorShape shape) {
  if (shape_format_.empty() || shape == shape_sent_) {
    return;
  }
  const std::string bytes =
      tiparm(shape_format_.c_str(), static_cast<int>(shape));
  // The sequence alters neither cells nor cursor position, so ncurses' own record of the screen
  // still holds.
  const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
  static_cast<void>(written);
  shape_sent_ = shape;
}

}  // namespace tallix
