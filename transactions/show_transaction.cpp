/*
 * Takes a typed transaction number to its record and onto the form: the prompt yields a float, the
 * range check turns it into a record number or none, and only such a record number should be
 * passed on to be read and shown.
 */
#include "transactions/show_transaction.hpp"

#include <cmath>
#include <limits>
#include <string>

#include "book_screens/transaction_on_form.hpp"
#include "common/console/console.hpp"
#include "common/console/line_input.hpp"
#include "common/machine/error_stop.hpp"
#include "common/machine/number_text.hpp"
#include "common/screens/prompt_box.hpp"
#include "transactions/transaction_books.hpp"

namespace tallix {

namespace {

float current_number_of(const std::string& answer) {
  return numeric_value_in_range(answer).value_or(
      std::numeric_limits<float>::infinity());
}

}  // namespace

std::optional<float> ask_transaction_number(Console& console) {
  console.place_cursor(1, 1, kBlockCursor);
  prompt_box(console);
  const std::string answer =
      line_input_text(console, "Enter the Transaction # (0 to end) - ");
  // Compared as text: "00" does not end the prompt but goes on as a number.
  if (answer == "0" || answer.empty()) {
    return std::nullopt;
  }
  return current_number_of(answer);
}

std::optional<int> transaction_record(float current_number,
                                      float transaction_count) {
  // The upper limit is tested before rounding: with 12 transactions, 11.6 gives 12 but 12.4 gives
  // none. The negated test also turns away NaN.
  if (current_number > transaction_count ||
      !(std::round(current_number) >= 1.0F)) {
    return std::nullopt;
  }
  return record_number(current_number);
}

Transaction show_transaction(Console& console, TransactionBooks& books,
                             float current_number, int record) {
  const Transaction transaction = books.transactions.read_transaction(record);
  show_on_transaction_form(console, form_accounts(books), transaction,
                           current_number);
  return transaction;
}

}  // namespace tallix
