/*
 * Draws a menu as a frame of fixed rows and reads the choice made from it. draw_menu walks the
 * rows, asks option_on_row what stands on each and prints option_row or empty_frame_row, so the
 * layout is decided in one place. menu_selection prints only its prompt line, so the frame has to
 * be drawn before it.
 */
#include "common/screens/framed_menu.hpp"

#include "common/console/box_drawing.hpp"
#include "common/console/console.hpp"
#include "common/screens/one_key_question.hpp"

namespace tallix {

namespace {

constexpr std::string_view kProductName = "Tallixledger";
constexpr std::string_view kSelectionPrompt =
    "            Enter your Selection ";
constexpr std::size_t kInnerWidth = 72;
constexpr int kFirstOptionRow = 6;
constexpr int kLastOptionRow = 16;

std::string framed(std::string_view inside) {
  std::string row(1, box::kDoubleVertical);
  // Cutting before padding keeps the row at 74 characters: a longer text loses its end instead of
  // pushing the right border out.
  row += inside.substr(0, kInnerWidth);
  row.resize(1 + kInnerWidth, ' ');
  row += box::kDoubleVertical;
  return row;
}

std::string rule(char left, char right) {
  return left + std::string(kInnerWidth, box::kDoubleHorizontal) + right;
}

}  // namespace

std::optional<MenuOption> option_on_row(const Menu& menu, int row) {
  const auto place = [&](int n) {
    return menu.options[static_cast<std::size_t>(n)];
  };
  if (menu.rows == MenuRows::kOneToARow) {
    if (row >= kFirstOptionRow && row < kFirstOptionRow + 8) {
      return place(row - kFirstOptionRow);
    }
    // Rows 14 and 15 stay empty here; the ninth place stands apart on the last row.
    if (row == kLastOptionRow) return place(8);
    return std::nullopt;
  }
  // An odd distance from row 6 is a gap: row 9 is 3 away and empty, row 10 is 4 away and shows
  // index 2.
  if (row < kFirstOptionRow || row > kLastOptionRow ||
      (row - kFirstOptionRow) % 2 != 0) {
    return std::nullopt;
  }
  return place((row - kFirstOptionRow) / 2);
}

std::string option_row(const MenuOption& option) {
  std::string inside = "   <";
  inside += option.key_label;
  inside += ">  ";
  inside += option.text;
  return framed(inside);
}

std::string empty_frame_row() { return framed(""); }

void draw_menu(Console& console, const Menu& menu,
               std::string_view company_name) {
  // The frame is in the normal colours whatever the screen before it left.
  console.set_colours(kNormalColours);
  console.clear();
  console.function_key_line_off();
  console.place_cursor(2, 1, kBlockCursor);

  // The top border must come to the inner width: 27 bars, 2 blanks, the 12 letters of the name, 2
  // blanks and 29 bars make 72. A name of another length needs other bar counts.
  console.print(box::kDoubleTopLeft + std::string(27, box::kDoubleHorizontal) +
                "  ");
  console.set_colours(kHighlightColours);
  console.print(kProductName);
  console.set_colours(kNormalColours);
  console.print(
      "  " + std::string(29, box::kDoubleHorizontal) + box::kDoubleTopRight,
      Ending::kNewLine);
  console.print(framed(menu.banner), Ending::kNewLine);
  console.print(rule(box::kDoubleLeftTee, box::kDoubleRightTee),
                Ending::kNewLine);
  // Starts one row above the first option, which gives an empty row under the rule.
  for (int row = kFirstOptionRow - 1; row <= kLastOptionRow; ++row) {
    const std::optional<MenuOption> option = option_on_row(menu, row);
    console.print(option ? option_row(*option) : empty_frame_row(),
                  Ending::kNewLine);
  }
  console.print(rule(box::kDoubleBottomLeft, box::kDoubleBottomRight),
                Ending::kNewLine);

  console.place_cursor(19, 10);
  console.print(std::string(12, ' ') + std::string(company_name),
                Ending::kNewLine);
}

int menu_selection(Console& console, std::string_view option_string) {
  return one_key_question(console, 20, 10, kSelectionPrompt, option_string);
}

}  // namespace tallix
