#pragma once

#include <array>
#include <string>

#include "common/console/cell.hpp"
#include "common/console/screen.hpp"

namespace tallix {

// The screen model drawn on the ncurses session: the 80 x 25 cells at the top
// left of the terminal with code page 437 glyphs, colours 7 and 15 on an
// explicit black background, the cursor in its shape. Only the cells that
// changed since the last drawing are sent. A terminal smaller than the rows
// the programs write shows the size it needs and the size it has instead,
// until it is large enough.
class TerminalDisplay {
 public:
  TerminalDisplay();

  // Draws the screen as it stands now.
  void show(const Screen& screen);
  // Draws everything again, after the terminal changed size (ncurses has
  // been told the new size).
  void redraw();
  // Tells ncurses the terminal's size as it is now, and redraws.
  void resize();
  // Whether the terminal is too small to show the screen.
  bool too_small() const;

  // What gives the terminal its cursor, attributes and screen back, written
  // raw by a crashing program.
  std::string reset_bytes() const;
  // Gives the terminal its own cursor shape back, once ncurses has left.
  void restore_cursor_shape();

 private:
  // DECSCUSR values, the parameter of the terminfo Ss capability.
  enum class CursorShape { kDefault = 0, kBlock = 2, kUnderline = 4 };
  static constexpr std::size_t kCells = Screen::kRows * Screen::kColumns;

  void draw();
  void draw_cell(int row, int column, const Cell& cell);
  void show_size_message();
  void send_shape(CursorShape shape);
  // The ncurses colour pair of two ncurses colours.
  short colour_pair(short foreground, short background);

  std::string shape_format_;  // Ss, or the xterm sequence; empty: none
  std::array<Cell, kCells> wanted_{};
  CursorState wanted_cursor_{};
  std::array<Cell, kCells> drawn_{};
  bool drawn_valid_ = false;
  bool size_message_shown_ = false;
  CursorState drawn_cursor_{};
  bool cursor_shown_ = true;
  CursorShape shape_sent_ = CursorShape::kDefault;
  // Colour pairs are made as the screen first uses them.
  std::array<short, 16 * 8> pair_numbers_{};
  short next_pair_ = 1;
};

}  // namespace tallix
