#pragma once

namespace tallix {

class Console;

// Where the values of the transaction form go: each area lies between a
// "]" and the next "[".
namespace form {
inline constexpr int kHeadingRow = 2;
inline constexpr int kHeadingDateColumn = 9;
inline constexpr int kCycleColumn = 32;
inline constexpr int kMonthColumn = 47;
inline constexpr int kDescriptionRow = 4;
inline constexpr int kDescriptionColumn = 10;
// The number's sign blank covers the "]", its digits start in column 46.
inline constexpr int kNumberColumn = 45;
inline constexpr int kAmountRow = 6;
inline constexpr int kAmountColumn = 10;
inline constexpr int kDateColumn = 45;
inline constexpr int kPlusRow = 8;
inline constexpr int kMinusRow = 10;
inline constexpr int kAccountColumn = 10;
inline constexpr int kAccountNameColumn = 19;
// The messages and questions under the form.
inline constexpr int kMessageRow = 22;
inline constexpr int kDialogueRow = 23;
}  // namespace form

// Clears the screen and draws the empty transaction form from row 2 in the
// colours in force.
void draw_transaction_form(Console& console);

}  // namespace tallix
