/*
 * Puts questions and messages in the prompt box with further lines below. The box is drawn first
 * because drawing it clears the screen.
 */
#include "common/screens/box_questions.hpp"

#include "common/console/console.hpp"
#include "common/screens/one_key_question.hpp"
#include "common/screens/prompt_box.hpp"

namespace tallix {

namespace {

constexpr int kFirstRow = 13;
constexpr int kLastRow = 22;
constexpr int kColumn = 20;
constexpr std::size_t kWidth = 80 - kColumn;

}  // namespace

void lines_below_box(Console& console, const std::vector<std::string>& lines) {
  int row = kFirstRow;
  for (const std::string& line : lines) {
    // Rows 13 to 22 take ten lines; later ones are dropped.
    if (row > kLastRow) break;
    console.place_cursor(row++, kColumn);
    // A line of 61 characters keeps its first 57 and gains three dots, filling the 60 columns.
    if (line.size() > kWidth) {
      console.print(line.substr(0, kWidth - 3) + "...");
    } else {
      console.print(line);
    }
  }
}

bool yes_in_box(Console& console, std::string_view question,
                const std::vector<std::string>& lines) {
  prompt_box(console);
  lines_below_box(console, lines);
  // Positions 1 and 2 are the yes letters, 3 and 4 the no letters.
  return one_key_question(console, 10, 20, question, "YyNn") <= 2;
}

void message_in_box(Console& console, std::string_view message,
                    const std::vector<std::string>& lines) {
  prompt_box(console);
  lines_below_box(console, lines);
  console.place_cursor(10, 20);
  console.print(message);
  console.wait_key();
}

}  // namespace tallix
