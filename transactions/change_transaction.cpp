#include "transactions/change_transaction.hpp"

#include <optional>
#include <string>

#include "book_screens/closed_cycle_refusal.hpp"
#include "book_screens/transaction_field_entry.hpp"
#include "book_screens/transaction_form.hpp"
#include "books/closed_cycles.hpp"
#include "books/journal_writer.hpp"
#include "common/console/console.hpp"
#include "common/machine/number_text.hpp"
#include "common/screens/ask_again.hpp"
#include "common/screens/one_key_question.hpp"
#include "transactions/reconciled_sides.hpp"
#include "transactions/show_transaction.hpp"
#include "transactions/transaction_books.hpp"

namespace tallix {

namespace {

// "Y" and "y" are positions 1 and 2 of the accepted letters.
constexpr std::string_view kYesNo = "YyNn";

bool correct_one(Console& console) {
  return one_key_question(console, form::kMessageRow, 1, " Correct One (Y/N) -",
                          kYesNo) <= 2;
}

// This question beeps as it is asked, and ends its line.
bool is_auto_journal(Console& console) {
  // Cursor, beep and text all stand inside the callback, so a key that is not accepted brings the
  // whole question again, beep included.
  const int answer = ask_until_accepted(console, [&] {
    console.place_cursor(form::kMessageRow, 1);
    console.beep();
    console.print("Is this an AJ Transaction (Y/N) -", Ending::kNewLine);
    return letter_answer(console.wait_key(), kYesNo);
  });
  return answer <= 2;
}

// The copy becomes a new auto-journal template, counted as entry counts
// one: the template first, then the count. The transaction's own number
// says nothing about where its copy goes.
void save_auto_journal_copy(Console& console, TransactionBooks& books,
                            const Transaction& correction) {
  JournalWriter writer(books.transactions, books.master);
  console.place_cursor(form::kMessageRow, 1);
  if (!writer.has_room_for_template()) {
    console.print("** 9999 auto-journal copies: the file is full **");
    console.beep();
    console.wait_key();
    return;
  }
  console.print("- Saving AJ Correction -");
  console.present();
  writer.store_auto_journal_template(correction);
}

// The stored cycle lies in a closed month: its record is left as it is.
bool closed_cycle_of(const TransactionBooks& books, const Transaction& stored) {
  return books.closed.closed(numeric_value(stored.cycle));
}

// The refusal on the message row (it runs on to the next), a beep, and a
// key before another number is asked for.
void refuse_closed_cycle(Console& console, const TransactionBooks& books,
                         const Transaction& stored) {
  console.place_cursor(form::kMessageRow, 1);
  console.print(std::string(40, ' '));
  show_closed_cycle_refusal(console, form::kMessageRow, 1,
                            numeric_value(stored.cycle),
                            books.master.record().current_cycle);
  console.beep();
  console.wait_key();
}

}  // namespace

AfterOption change_transaction(Console& console, Storage& storage,
                               TransactionBooks& books) {
  for (;;) {
    const std::optional<float> current_number = ask_transaction_number(console);
    if (!current_number) {
      return AfterOption::kRestart;
    }
    const std::optional<int> record = transaction_record(
        *current_number, books.master.record().transaction_count);
    if (!record) {
      console.beep();
      return AfterOption::kRestart;
    }
    const Transaction stored =
        show_transaction(console, books, *current_number, *record);
    if (!correct_one(console)) {
      continue;
    }
    if (closed_cycle_of(books, stored)) {
      refuse_closed_cycle(console, books, stored);
      continue;
    }
    console.place_cursor(form::kMessageRow, 1);
    console.print(std::string(40, ' '));
    const std::string& drive = books.master.record().data_drive;
    const std::optional<std::vector<ReconcileMark>> reconciled =
        ask_to_change_reconciled(console, storage, drive, *record);
    if (!reconciled) {
      continue;
    }

    const FieldEntry entry =
        correction_field_entry(console, form_accounts(books), stored);
    if (entry.end == FieldEntryEnd::kLeaveToMenu) {
      return AfterOption::kRestart;
    }
    if (entry.end == FieldEntryEnd::kEndProgram) {
      return AfterOption::kEndProgram;
    }

    console.place_cursor(form::kMessageRow, 1);
    console.print("- Saving Correction -");
    console.present();
    const Transaction correction = corrected(stored, entry.typed);
    // The marks first, then the record: a stop between leaves a reconciled
    // side whose fingerprint is of the correction not written, which the
    // check names as changed since.
    write_corrected_marks(storage, drive,
                          marks_after_correction(*reconciled, correction));
    books.transactions.rewrite_transaction(*record, correction);

    if (is_auto_journal(console)) {
      save_auto_journal_copy(console, books, correction);
    }
  }
}

}  // namespace tallix
