#include "transactions/transaction_entry.hpp"

#include <optional>
#include <string_view>

#include "book_screens/closed_cycle_refusal.hpp"
#include "book_screens/transaction_field_entry.hpp"
#include "book_screens/transaction_form.hpp"
#include "books/closed_cycles.hpp"
#include "books/entry_rules.hpp"
#include "books/journal_writer.hpp"
#include "common/console/console.hpp"
#include "common/console/line_input.hpp"
#include "common/machine/number_text.hpp"
#include "common/screens/ask_again.hpp"
#include "common/screens/prompt_box.hpp"
#include "transactions/transaction_books.hpp"

namespace tallix {

namespace {

enum class AutoJournal { kOff, kOn };

// Fractions pass (2.5 is stored as " 2." and shown as March); anything
// below 1 or above 12, an empty answer included, is asked again, and so is
// a closed cycle, with the refusal below the box.
void ask_cycle(Console& console, TransactionBooks& books) {
  float refused = 0.0F;  // a closed cycle just typed; 0 for none
  books.working_cycle = ask_until_accepted(console, [&] {
    prompt_box(console);
    if (refused != 0.0F) {
      show_closed_cycle_refusal(console, 13, 1, refused,
                                books.master.record().current_cycle);
      console.place_cursor(10, 20);
    }
    refused = 0.0F;
    const float cycle = line_input_number(console, "Enter Cycle # - ");
    if (cycle_accepted(cycle) && books.closed.closed(cycle)) {
      refused = cycle;
      return std::optional<float>();
    }
    return cycle_accepted(cycle) ? std::optional<float>(cycle) : std::nullopt;
  });
}

// The count fields hold at most 9999: a transaction that could not be
// counted is refused before anything is typed for it.
std::optional<NoRoom> no_room(const TransactionBooks& books,
                              AutoJournal auto_journal) {
  return no_room_for(books.master.record().transaction_count,
                     books.master.record().auto_journal_count, 1,
                     auto_journal == AutoJournal::kOn);
}

void tell_no_room(Console& console, NoRoom no_room) {
  prompt_box(console, no_room == NoRoom::kJournalFull
                          ? "** 9999 transactions: the journal is full **"
                          : "** 9999 auto-journal copies: the file is full **");
  console.beep();
  console.place_cursor(14, 20);
  console.print("Hit any key to return to the menu");
  console.wait_key();
}

// The record first, then the master record with the new count; in
// auto-journal mode the copy is written beside the record and the master
// record counts both at once.
void save(Console& console, TransactionBooks& books,
          const TypedTransaction& typed, AutoJournal auto_journal) {
  console.place_cursor(form::kMessageRow, 1);
  console.print("--- Saving ---");
  console.present();
  const Transaction transaction{
      typed.description,  number_text(books.working_cycle),
      typed.amount,       typed.date,
      typed.plus_account, typed.minus_account};
  JournalWriter writer(books.transactions, books.master);
  if (auto_journal == AutoJournal::kOn) {
    writer.store_with_auto_journal_copy(transaction);
  } else {
    writer.store(transaction);
  }
}

AfterOption entry_loop(Console& console, TransactionBooks& books,
                       AutoJournal auto_journal) {
  for (;;) {
    if (const std::optional<NoRoom> full = no_room(books, auto_journal)) {
      tell_no_room(console, *full);
      return AfterOption::kRestart;
    }
    draw_transaction_form(console);
    const FieldEntry entry = new_transaction_field_entry(
        console, form_accounts(books), books.working_cycle,
        books.master.record().transaction_count + 1);
    switch (entry.end) {
      case FieldEntryEnd::kFilledIn:
        save(console, books, entry.typed, auto_journal);
        break;
      case FieldEntryEnd::kEndOfEntry:
      case FieldEntryEnd::kLeaveToMenu:
        return AfterOption::kRestart;
      case FieldEntryEnd::kEndProgram:
        return AfterOption::kEndProgram;
    }
  }
}

}  // namespace

AfterOption enter_transactions(Console& console, TransactionBooks& books) {
  ask_cycle(console, books);
  return entry_loop(console, books, AutoJournal::kOff);
}

AfterOption enter_auto_journal_transactions(Console& console,
                                            TransactionBooks& books) {
  return entry_loop(console, books, AutoJournal::kOn);
}

}  // namespace tallix
