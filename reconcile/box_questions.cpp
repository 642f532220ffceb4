/*
 * Shows lines and asks Y/N questions around a prompt box. Both callers draw the box first, then
 * the lines below it, then their own text at row 10, column 20, inside the box.
 */
#include "reconcile/box_questions.hpp"

#include "common/console/console.hpp"
#include "common/screens/one_key_question.hpp"
#include "common/screens/prompt_box.hpp"

namespace tallix {

namespace {

constexpr int kFirstRow = 13;
constexpr int kLastRow = 22;
constexpr int kColumn = 20;
// From column 20 this leaves 59 characters, so the longest line ends at column 78.
constexpr std::size_t kWidth = 79 - kColumn;

}  // namespace

void lines_under_box(Console& console, const std::vector<std::string>& lines) {
  int row = kFirstRow;
  for (const std::string& line : lines) {
    // Ten lines fit, rows 13 to 22; the rest are dropped.
    if (row > kLastRow) break;
    console.place_cursor(row++, kColumn);
    console.print(line.size() > kWidth ? line.substr(0, kWidth) : line);
  }
}

bool yes_in_the_box(Console& console, std::string_view question,
                    const std::vector<std::string>& lines) {
  prompt_box(console);
  lines_under_box(console, lines);
  return one_key_question(console, 10, 20, question, "YyNn") <= 2;
}

void note_in_the_box(Console& console, std::string_view message,
                     const std::vector<std::string>& lines) {
  prompt_box(console);
  lines_under_box(console, lines);
  console.place_cursor(10, 20);
  console.print(message);
  console.wait_key();
}

}  // namespace tallix
