#include "transactions/show_transaction.hpp"

#include <cmath>
#include <limits>
#include <string>

#include "books/account_names.hpp"
#include "books/cycle_months.hpp"
#include "common/console/console.hpp"
#include "common/console/line_input.hpp"
#include "common/machine/error_stop.hpp"
#include "common/machine/number_text.hpp"
#include "common/screens/prompt_box.hpp"
#include "transactions/open_files.hpp"
#include "transactions/transaction_form.hpp"

namespace tallix {

namespace {

float current_number_of(const std::string& answer) {
  return numeric_value_in_range(answer).value_or(
      std::numeric_limits<float>::infinity());
}

void show_at(Console& console, int row, int column, std::string_view text) {
  console.place_cursor(row, column);
  console.print(text, Ending::kNewLine);
}

}  // namespace

std::optional<float> ask_transaction_number(Console& console) {
  console.place_cursor(1, 1, kBlockCursor);
  prompt_box(console);
  const std::string answer =
      line_input_text(console, "Enter the Transaction # (0 to end) - ");
  if (answer == "0" || answer.empty()) {
    return std::nullopt;
  }
  return current_number_of(answer);
}

std::optional<int> transaction_record(float current_number,
                                      float transaction_count) {
  if (current_number > transaction_count ||
      !(std::round(current_number) >= 1.0F)) {
    return std::nullopt;
  }
  return record_number(current_number);
}

Transaction show_transaction(Console& console, OpenFiles& files,
                             float current_number, int record) {
  const Transaction transaction = files.transactions.read_transaction(record);
  const float account_count = files.master.record().account_count;
  draw_transaction_form(console);
  console.set_colours(kHighlightColours);
  show_at(console, form::kHeadingRow, form::kHeadingDateColumn,
          transaction.date);
  show_at(console, form::kHeadingRow, form::kCycleColumn, transaction.cycle);
  show_at(console, form::kHeadingRow, form::kMonthColumn,
          nearest_month_abbreviation(numeric_value(transaction.cycle)));
  show_at(console, form::kDescriptionRow, form::kDescriptionColumn,
          transaction.description);
  console.place_cursor(form::kDescriptionRow, form::kNumberColumn);
  console.print_number(current_number, Ending::kNewLine);
  show_at(console, form::kAmountRow, form::kAmountColumn, transaction.amount);
  show_at(console, form::kAmountRow, form::kDateColumn, transaction.date);
  show_at(console, form::kPlusRow, form::kAccountColumn,
          transaction.plus_account);
  show_at(console, form::kPlusRow, form::kAccountNameColumn,
          account_name_shown(files.accounts, transaction.plus_account,
                             account_count));
  show_at(console, form::kMinusRow, form::kAccountColumn,
          transaction.minus_account);
  show_at(console, form::kMinusRow, form::kAccountNameColumn,
          account_name_shown(files.accounts, transaction.minus_account,
                             account_count));
  console.set_colours(kNormalColours);
  return transaction;
}

}  // namespace tallix
