/*
 * Clears the screen, draws a three-row frame in one of two widths and leaves the cursor inside it,
 * where the overloads with a question print.
 */
#include "common/screens/prompt_box.hpp"

#include <string>

#include "common/console/box_drawing.hpp"
#include "common/console/console.hpp"

namespace tallix {

namespace {

// Clears the screen and draws the frame on rows 9 to 11 from `column`,
// `inside` columns wide between its sides.
void frame(Console& console, int column, std::size_t inside) {
  console.clear();
  const std::string rule(inside, box::kSingleHorizontal);
  console.place_cursor(9, column);
  console.print(box::kSingleTopLeft + rule + box::kSingleTopRight,
                Ending::kNewLine);
  console.place_cursor(10, column);
  console.print(
      box::kSingleVertical + std::string(inside, ' ') + box::kSingleVertical,
      Ending::kNewLine);
  console.place_cursor(11, column);
  console.print(box::kSingleBottomLeft + rule + box::kSingleBottomRight,
                Ending::kNewLine);
}

}  // namespace

void prompt_box(Console& console) {
  // The sides come on top of the 50 inside columns: left side in 18, inside 19 to 68, right side
  // in 69. Column 19 stays blank before the question.
  frame(console, 18, 50);
  console.place_cursor(10, 20);
}

void wide_prompt_box(Console& console) {
  // 78 inside columns and two sides fill all 80.
  frame(console, 1, 78);
  console.place_cursor(10, 3);
}

void wide_prompt_box(Console& console, std::string_view question) {
  wide_prompt_box(console);
  console.print(question);
}

void prompt_box(Console& console, std::string_view question) {
  prompt_box(console);
  console.print(question);
}

}  // namespace tallix
