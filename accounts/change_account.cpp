/*
 * Runs the correction loop: an account is looked up and shown, confirmed, typed over and written
 * back. A refused account and a finished save both lead back to the number prompt, and the loop
 * ends when that prompt gives no account.
 */
#include "accounts/change_account.hpp"

#include <string>

#include "accounts/account_books.hpp"
#include "accounts/account_entry.hpp"
#include "accounts/display_account.hpp"
#include "common/console/console.hpp"
#include "common/screens/one_key_question.hpp"

namespace tallix {

void change_accounts(Console& console, AccountBooks& books) {
  for (;;) {
    const std::optional<FoundAccount> found =
        ask_and_show_account(console, books);
    if (!found) {
      return;
    }
    const int answer =
        one_key_question(console, 22, 1, " Correct One (Y/N) -", "YyNn");
    // The answer counts from 1 in "YyNn", so "N" gives 3 and "n" gives 4.
    if (answer > 2) {  // "N" or "n": another account
      continue;
    }
    console.place_cursor(22, 1);
    console.print(std::string(40, ' '));
    const AccountEntry entry = correction_entry(console, found->account.number);
    console.place_cursor(22, 1);
    console.print("- Saving Correction -", Ending::kNewLine);
    console.present();
    books.files.rewrite_account(*found, entry.name, entry.beginning_balance,
                                entry.flag);
  }
}

}  // namespace tallix
