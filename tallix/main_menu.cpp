/*
 * Shows the main menu, takes one choice and returns the name of the program to go to, or nothing
 * to end; no program is started here.
 */
#include "tallix/main_menu.hpp"

#include "common/console/console.hpp"
#include "common/records/master_record.hpp"
#include "common/screens/framed_menu.hpp"

namespace tallix {

namespace {

// A key added to the option string needs its own case in run_main_menu: without one it falls to
// the default and ends the program, as X does.
const Menu kMainMenu{
    "** MAIN MENU **",
    {MenuOption{'1', "Master File Setup"}, MenuOption{'2', "Account Setup"},
     MenuOption{'3', "Transactions"}, MenuOption{'4', "Reports and Export"},
     MenuOption{'5', "Periods and Budgets"},
     MenuOption{'6', "Reconcile an Account"}, std::nullopt, std::nullopt,
     MenuOption{'X', "Exit"}},
    "123456Xx",
    MenuRows::kOneToARow};

// The company name of the master record, when set-up has written one. The
// main menu only looks: it never creates the master file.
std::string company_name(Storage& storage) {
  const std::optional<MasterRecord> master =
      MasterFile::read_if_present(storage);
  // Without a master record, 32 blanks stand in for the name.
  return master ? master->company_name : std::string(32, ' ');
}

}  // namespace

RunResult run_main_menu(ProgramContext& context) {
  Console& console = context.console;
  draw_menu(console, kMainMenu, company_name(context.storage));
  const int choice = menu_selection(console, kMainMenu.option_string);
  // Cleared before the switch, so that leaving and handing over both start from an empty screen.
  console.clear();
  switch (choice) {
    case 1:
      return HandOver{"setup"};
    case 2:
      return HandOver{"accounts"};
    case 3:
      return HandOver{"transactions"};
    case 4:
      return HandOver{"reports"};
    case 5:
      return HandOver{"periods"};
    case 6:
      return HandOver{"reconcile"};
    default:
      return std::nullopt;
  }
}

}  // namespace tallix
