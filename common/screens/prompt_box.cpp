/*
 * Draws the frame on a cleared screen; the overload with a question relies on the cursor the plain
 * one leaves inside it.
 */
#include "common/screens/prompt_box.hpp"

#include <string>

#include "common/console/box_drawing.hpp"
#include "common/console/console.hpp"

namespace tallix {

void prompt_box(Console& console) {
  console.clear();
  // 50 bars and two corners span columns 18 to 69, so a text from column 20 has 49 columns before
  // the border.
  const std::string rule(50, box::kSingleHorizontal);
  console.place_cursor(9, 18);
  console.print(box::kSingleTopLeft + rule + box::kSingleTopRight,
                Ending::kNewLine);
  console.place_cursor(10, 18);
  console.print(
      box::kSingleVertical + std::string(50, ' ') + box::kSingleVertical,
      Ending::kNewLine);
  console.place_cursor(11, 18);
  console.print(box::kSingleBottomLeft + rule + box::kSingleBottomRight,
                Ending::kNewLine);
  console.place_cursor(10, 20);
}

void prompt_box(Console& console, std::string_view question) {
  prompt_box(console);
  console.print(question);
}

}  // namespace tallix
