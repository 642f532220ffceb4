#include "reports/reports_program.hpp"

#include <optional>

#include "console/console.hpp"
#include "records/master_record.hpp"
#include "reports/account_activity.hpp"
#include "reports/books_check.hpp"
#include "reports/export_books.hpp"
#include "reports/master_on_file.hpp"
#include "reports/no_books_here.hpp"
#include "reports/read_the_books.hpp"
#include "reports/trial_balance.hpp"
#include "screens/exit_to_main_menu.hpp"
#include "screens/framed_menu.hpp"
#include "screens/sign_on.hpp"

namespace tallix {

namespace {

const Menu kReportsMenu{
    "** REPORTS **",
    {MenuOption{'1', "Trial Balance"}, MenuOption{'2', "Account Activity"},
     MenuOption{'3', "Check the Books"}, MenuOption{'4', "Export the Books"},
     std::nullopt, MenuOption{'X', "Exit to Main Menu"}},
    "1234Xx"};

// The positions of the keys in the option string.
enum class MenuKey {
  kTrialBalance = 1,
  kAccountActivity,
  kCheck,
  kExport,
  kExit,
  kExitLowerCase,
};

}  // namespace

RunResult run_reports(ProgramContext& context) {
  Console& console = context.console;
  const std::optional<MasterRecord> first_reading =
      master_on_file(context.storage);
  if (!first_reading) {
    no_books_here(console);
    return exit_to_main_menu(console);
  }
  if (sign_on(console, first_reading->password) == SignOnResult::kRefused) {
    return exit_to_main_menu(console);
  }
  // Every pass through the menu reads the books again: each option sees
  // them as they stand.
  for (;;) {
    const std::optional<Figures> figures = read_the_books(context.storage);
    if (!figures) {
      no_books_here(console);
      return exit_to_main_menu(console);
    }
    draw_menu(console, kReportsMenu, figures->books().master.company_name);
    switch (static_cast<MenuKey>(
        menu_selection(console, kReportsMenu.option_string))) {
      case MenuKey::kTrialBalance:
        trial_balance(context, *figures);
        break;
      case MenuKey::kAccountActivity:
        account_activity(context, *figures);
        break;
      case MenuKey::kCheck:
        check_the_books(context, *figures);
        break;
      case MenuKey::kExport:
        export_the_books(context, *figures);
        break;
      case MenuKey::kExit:
      case MenuKey::kExitLowerCase:
        return exit_to_main_menu(console);
    }
  }
}

}  // namespace tallix
