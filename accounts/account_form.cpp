/*
 * Draws the account form and fills it with a stored account. The empty form must be drawn first,
 * because drawing clears the screen; the stored values are then laid over the blanks between the
 * brackets. Both steps depend on the same field places, so the spacing of the drawn text and those
 * places must change together.
 */
#include "accounts/account_form.hpp"

#include "books/account_files.hpp"
#include "common/console/console.hpp"
#include "common/machine/number_text.hpp"

namespace tallix {

namespace {

void print_at(Console& console, FormPlace place, std::string_view text) {
  console.place_cursor(place.row, place.column);
  console.print(text);
}

}  // namespace

void draw_account_form(Console& console, HelpLines help_lines) {
  console.clear();
  console.place_cursor(2, 1);
  // The first "]" falls on column 10, so the number starts at column 11. The new line and the
  // empty print below bring the name line to row 4, where its places expect it.
  console.print(" Number: ]    [        Type: ]         [     Flag: ] [",
                Ending::kNewLine);
  console.print("", Ending::kNewLine);
  console.print(" Name:   ]                [   Beg. Bal: ]         [",
                Ending::kNewLine);
  if (help_lines == HelpLines::kShown) {
    console.place_cursor(20, 1);
    console.print(
        "# - 0001-1000 Assets//1001-2000 Liability//2001-3000 Income//"
        "3001-4000 Expense",
        Ending::kNewLine);
    console.place_cursor(21, 1);
    console.print("Flag - (D)elete // (T)itle", Ending::kNewLine);
  }
}

// The number and the balance are shown with all their stored characters, the
// last one falling on the field's closing bracket.
void show_account(Console& console, const Account& account) {
  console.set_colours(kHighlightColours);
  print_at(console, kNumberPlace, account.number);
  // The type word is worked out from the number each time.
  print_at(console, kTypePlace,
           type_word(account_kind(numeric_value(account.number))));
  print_at(console, kFlagPlace, account.flag);
  print_at(console, kNamePlace, account.name);
  print_at(console, kBalancePlace, account.beginning_balance);
  console.set_colours(kNormalColours);
}

}  // namespace tallix
