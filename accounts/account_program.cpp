/*
 * Runs the account menu in a loop between the start check and the hand-over to the main menu. Each
 * pass builds one AccountBooks, draws the menu with its company name and lends it to the chosen
 * screen. A refused start skips the loop, so no AccountBooks is made.
 */
#include "accounts/account_program.hpp"

#include "accounts/account_books.hpp"
#include "accounts/change_account.hpp"
#include "accounts/chart_listing.hpp"
#include "accounts/display_account.hpp"
#include "accounts/new_account.hpp"
#include "book_screens/writer_start.hpp"
#include "common/console/console.hpp"
#include "common/screens/exit_to_main_menu.hpp"
#include "common/screens/framed_menu.hpp"

namespace tallix {

namespace {

// The key order in the last string sets the case numbers in run_accounts: "4" gives 4, "X" 5 and
// "x" 6. A key put before "X" needs its own case there.
const Menu kAccountMenu{"** ACCT SETUP **",
                        {MenuOption{'1', "Enter a New Account"},
                         MenuOption{'2', "Display an Account"},
                         MenuOption{'3', "Change an Account"},
                         MenuOption{'4', "Print/Display Chart of Accts"},
                         std::nullopt, MenuOption{'X', "Exit to Main Menu"}},
                        "1234Xx"};

}  // namespace

RunResult run_accounts(ProgramContext& context) {
  Console& console = context.console;
  if (!start_writing_books(console, context.storage)) {
    return exit_to_main_menu(console);
  }
  // The menu re-entry: each pass opens the books afresh, and every option
  // ends by coming back here.
  bool exit_chosen = false;
  while (!exit_chosen) {
    AccountBooks books(context.storage);
    draw_menu(console, kAccountMenu, books.master.record().company_name);
    switch (menu_selection(console, kAccountMenu.option_string)) {
      case 1:
        enter_new_accounts(console, books);
        break;
      case 2:
        display_accounts(console, books);
        break;
      case 3:
        change_accounts(console, books);
        break;
      case 4:
        chart_listing(context, books);
        break;
      default:  // "X" or "x"
        // Leaving by the flag lets books go out of scope, closing its files, before
        // exit_to_main_menu runs.
        exit_chosen = true;
    }
  }
  return exit_to_main_menu(console);
}

}  // namespace tallix
