#pragma once

namespace tallix {

class Console;
struct Account;

// Where each field of the account form starts: the cell after its "]".
struct FormPlace {
  int row = 0;
  int column = 0;
};
inline constexpr FormPlace kNumberPlace{2, 11};
inline constexpr FormPlace kTypePlace{2, 31};
inline constexpr FormPlace kFlagPlace{2, 53};
inline constexpr FormPlace kNamePlace{4, 11};
inline constexpr FormPlace kBalancePlace{4, 42};

// The help lines explain the number ranges and the flags; they are left off
// when an account is shown or changed.
enum class HelpLines { kShown, kLeftOff };

// Clears the screen and draws the form's fields between their brackets.
void draw_account_form(Console& console, HelpLines help_lines);

// The stored fields of the account, and its type word, at their places in
// bright white.
void show_account(Console& console, const Account& account);

}  // namespace tallix
