/*
 * Shows stored transactions one after another, starting from a number the user types. The number
 * is checked against the transaction count before each display, and every way out returns to the
 * re-start point.
 */
#include "transactions/display_transaction.hpp"

#include <optional>

#include "common/console/console.hpp"
#include "common/screens/one_key_question.hpp"
#include "transactions/show_transaction.hpp"
#include "transactions/transaction_books.hpp"

namespace tallix {

namespace {

enum class Browse { kExit, kNext };

Browse browse(Console& console) {
  // The answer is a position in "EeNn": 1 and 2 exit, 3 and 4 go on.
  return one_key_question(console, 23, 1,
                          " <E>xit, <N>ext, <Shift-PrtSc> to Print Screen -",
                          "EeNn") <= 2
             ? Browse::kExit
             : Browse::kNext;
}

}  // namespace

AfterOption display_transaction(Console& console, TransactionBooks& books) {
  std::optional<float> current_number = ask_transaction_number(console);
  if (!current_number) {
    return AfterOption::kRestart;
  }
  for (;;) {
    // With 5 transactions stored, N at number 5 makes it 6, which is refused here.
    const std::optional<int> record = transaction_record(
        *current_number, books.master.record().transaction_count);
    if (!record) {
      console.beep();
      return AfterOption::kRestart;
    }
    show_transaction(console, books, *current_number, *record);
    if (browse(console) == Browse::kExit) {
      return AfterOption::kRestart;
    }
    *current_number += 1;
  }
}

}  // namespace tallix
