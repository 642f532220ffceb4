/*
 * Prints one refusal text on two rows, split at its first comma and blank.
 */
#include "book_screens/closed_cycle_refusal.hpp"

#include <string>

#include "books/closed_cycles.hpp"
#include "common/console/console.hpp"

namespace tallix {

void show_closed_cycle_refusal(Console& console, int row, int column,
                               float cycle, float current_cycle) {
  const std::string text = closed_cycle_refusal(cycle, current_cycle);
  const std::size_t comma = text.find(", ");
  console.place_cursor(row, column);
  // The comma ends the first row; `comma + 2` skips the blank after it, so the second row starts
  // flush at `column`.
  console.print(text.substr(0, comma + 1));
  console.place_cursor(row + 1, column);
  console.print(text.substr(comma + 2));
}

}  // namespace tallix
