/*
 * Takes new accounts in a loop: draw an empty form, check for room, read the entry, append it. The
 * loop ends on a full chart or an empty number.
 */
#include "accounts/new_account.hpp"

#include <optional>

#include "accounts/account_books.hpp"
#include "accounts/account_entry.hpp"
#include "accounts/account_form.hpp"
#include "common/console/console.hpp"

namespace tallix {

namespace {

// The index sort has room for 4000 accounts, so a 4001st is never written.
void refuse_full_chart(Console& console) {
  console.beep();
  console.place_cursor(22, 1);
  console.print("** The chart holds 4000 accounts: no more can be added **",
                Ending::kNewLine);
  console.place_cursor(23, 1);
  console.print(" Hit any key to return to the Menu -");
  // Waits so that the message can be read before the menu is drawn over it.
  console.wait_key();
}

void save(Console& console, AccountBooks& books, const AccountEntry& entry) {
  console.place_cursor(22, 1);
  console.print("--- Saving ---", Ending::kNewLine);
  console.present();
  // The master file goes along because adding an account also advances its count.
  books.files.append_account(books.master, books.master.record().account_count,
                             entry.number, entry.name, entry.beginning_balance,
                             entry.flag);
}

}  // namespace

void enter_new_accounts(Console& console, AccountBooks& books) {
  for (;;) {
    draw_account_form(console, HelpLines::kShown);
    // The count is read from the record on each pass, not kept in a local: starting at 3999, one
    // account is saved and the next pass refuses.
    if (chart_is_full(books.master.record().account_count)) {
      refuse_full_chart(console);
      return;
    }
    const std::optional<AccountEntry> entry = new_account_entry(console);
    if (!entry) {
      return;
    }
    save(console, books, *entry);
  }
}

}  // namespace tallix
