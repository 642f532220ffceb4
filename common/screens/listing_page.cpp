/*
 * Pauses a listing with a line input on row 22 whose result is dropped.
 */
#include "common/screens/listing_page.hpp"

#include <string>

#include "common/console/console.hpp"
#include "common/console/line_input.hpp"

namespace tallix {

void next_listing_page(Console& console, std::string_view prompt,
                       int first_row) {
  console.place_cursor(22, 1);
  line_input_text(console, prompt, QuestionMark::kNone);
  // Rows are overwritten one by one instead of clearing the screen, so the heading above first_row
  // stays; row 22 is included because it held the prompt.
  for (int row = first_row; row <= 22; ++row) {
    console.place_cursor(row, 1);
    console.print(std::string(78, ' '), Ending::kNewLine);
  }
  console.place_cursor(first_row, 1);
}

void last_listing_page(Console& console) {
  console.place_cursor(22, 1);
  line_input_text(console, "Hit Return to Continue ", QuestionMark::kNone);
}

}  // namespace tallix
