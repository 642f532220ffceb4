/*
 * Shows a stored transaction on a freshly drawn form by placing the cursor at each area's
 * constants and printing the stored text there. What the record does not hold is worked out on the
 * way: the month from the cycle, the account names from the account files.
 */
#include "book_screens/transaction_on_form.hpp"

#include <string_view>

#include "book_screens/transaction_form.hpp"
#include "books/account_names.hpp"
#include "books/cycle.hpp"
#include "common/console/console.hpp"
#include "common/machine/number_text.hpp"

namespace tallix {

namespace {

void show_at(Console& console, int row, int column, std::string_view text) {
  console.place_cursor(row, column);
  console.print(text, Ending::kNewLine);
}

}  // namespace

void show_on_transaction_form(Console& console, const FormAccounts& accounts,
                              const Transaction& transaction, float number) {
  // Drawing clears the screen, so it must come before any value; done before the colour change, it
  // also leaves the labels in the caller's colours and only the values highlighted.
  draw_transaction_form(console);
  console.set_colours(kHighlightColours);
  // The heading takes the transaction's own date, the same text as the date field below, where a
  // new transaction's heading shows today's.
  show_at(console, form::kHeadingRow, form::kHeadingDateColumn,
          transaction.date);
  show_at(console, form::kHeadingRow, form::kCycleColumn, transaction.cycle);
  // The cycle is stored as text, so it is turned into a number before its month is looked up.
  show_at(console, form::kHeadingRow, form::kMonthColumn,
          month_shown(numeric_value(transaction.cycle)));
  show_at(console, form::kDescriptionRow, form::kDescriptionColumn,
          transaction.description);
  // Starts on the "]" itself: for number 7 the sign blank falls in column 45 and the 7 in column
  // 46.
  console.place_cursor(form::kDescriptionRow, form::kNumberColumn);
  console.print_number(number, Ending::kNewLine);
  show_at(console, form::kAmountRow, form::kAmountColumn, transaction.amount);
  show_at(console, form::kAmountRow, form::kDateColumn, transaction.date);
  show_at(console, form::kPlusRow, form::kAccountColumn,
          transaction.plus_account);
  show_at(console, form::kPlusRow, form::kAccountNameColumn,
          account_name_shown(accounts.files, transaction.plus_account,
                             accounts.account_count));
  show_at(console, form::kMinusRow, form::kAccountColumn,
          transaction.minus_account);
  show_at(console, form::kMinusRow, form::kAccountNameColumn,
          account_name_shown(accounts.files, transaction.minus_account,
                             accounts.account_count));
  console.set_colours(kNormalColours);
}

}  // namespace tallix
