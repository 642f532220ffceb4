#pragma once

#include <array>

#include "common/console/cell.hpp"
#include "common/console/screen.hpp"

namespace tallix {

class Console;

// "Waiting for the printer ..." at row 14, column 20 (below the "Printing
// List" box) while the printer keeps the program waiting; taken away again,
// the cells it covered and the cursor as they were.
class PrinterWaitingNote {
 public:
  static constexpr int kRow = 14;
  static constexpr int kColumn = 20;

  void show(Console& console);
  void take_away(Console& console);
  bool shown() const { return shown_; }

 private:
  static constexpr std::size_t kLength = 27;  // the note's characters

  bool shown_ = false;
  std::array<Cell, kLength> covered_{};
  CursorState cursor_{};
  Colours colours_{};
};

}  // namespace tallix
