#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tallix {

class Console;

// One option of a menu: the key label shown in angle brackets and its text.
struct MenuOption {
  char key_label = ' ';
  std::string_view text;
};

// Where a menu's options stand in its frame.
enum class MenuRows {
  kEveryOther,  // places 1 to 6 on rows 6, 8, ... 16
  kOneToARow,   // places 1 to 8 on rows 6 to 13, place 9 on row 16
};

// A framed menu: its banner on row 3, the options on their rows (an empty
// place shows an empty frame row), and the option string whose positions
// the keys are looked up in.
struct Menu {
  std::string_view banner;
  std::array<std::optional<MenuOption>, 9> options{};
  std::string_view option_string;
  MenuRows rows = MenuRows::kEveryOther;
};

// The option a row of the frame (5 to 16) shows; none for an empty row.
std::optional<MenuOption> option_on_row(const Menu& menu, int row);

// "║", three blanks, "<key>", two blanks, the text, blanks to column 73 and
// "║" in column 74.
std::string option_row(const MenuOption& option);
// "║", 72 blanks, "║".
std::string empty_frame_row();

// Draws the menu screen: the frame on rows 2 to 17 with the product name in
// the top border, the company name on row 19 and the selection prompt.
void draw_menu(Console& console, const Menu& menu,
               std::string_view company_name);

// Waits for a key in the option string and gives its position (from 1); any
// other key beeps and writes the prompt line again.
int menu_selection(Console& console, std::string_view option_string);

}  // namespace tallix
