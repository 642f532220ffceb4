/*
 * Runs the report menu as a loop in which nothing read from the books outlives one pass. The
 * master record is read once for the sign-on and again before each menu, so a changed company name
 * or data drive shows at the next drawing. A chosen option gets a fresh set of figures, passed by
 * constant reference to the report, which returns here for the next pass. Missing books, a refused
 * sign-on, an unfinished year-end close and X all end in exit_to_main_menu.
 */
#include "reports/reports_program.hpp"

#include <optional>
#include <utility>

#include "common/console/console.hpp"
#include "common/records/master_record.hpp"
#include "common/screens/exit_to_main_menu.hpp"
#include "common/screens/framed_menu.hpp"
#include "common/screens/no_books_here.hpp"
#include "common/screens/prompt_box.hpp"
#include "common/screens/sign_on.hpp"
#include "figures/model/figures_reading.hpp"
#include "reports/account_activity.hpp"
#include "reports/balance_sheet_screen.hpp"
#include "reports/budget_report_screen.hpp"
#include "reports/check_the_books.hpp"
#include "reports/data_drive_check.hpp"
#include "reports/export_books.hpp"
#include "reports/income_statement_screen.hpp"
#include "reports/master_on_file.hpp"
#include "reports/owners_view.hpp"
#include "reports/trial_balance.hpp"

namespace tallix {

namespace {

// The option string and MenuKey go together: menu_selection's result is cast straight to a
// MenuKey, so a key added or moved in one must be added or moved in the other. '8' stands eighth
// and gives kOwnersView, 'X' ninth gives kExit, 'x' tenth gives kExitLowerCase.
const Menu kReportsMenu{
    "** REPORTS **",
    {MenuOption{'1', "Trial Balance"}, MenuOption{'2', "Account Activity"},
     MenuOption{'3', "Check the Books"}, MenuOption{'4', "Export the Books"},
     MenuOption{'5', "Income Statement"}, MenuOption{'6', "Balance Sheet"},
     MenuOption{'7', "Budget Report"}, MenuOption{'8', "Owner's View"},
     MenuOption{'X', "Exit to Main Menu"}},
    "12345678Xx",
    MenuRows::kOneToARow};

// The positions of the keys in the option string.
enum class MenuKey {
  // Starts at 1 because positions in the option string are counted from 1 here; the rest follow by
  // one each.
  kTrialBalance = 1,
  kAccountActivity,
  kCheck,
  kExport,
  kIncomeStatement,
  kBalanceSheet,
  kBudgetReport,
  kOwnersView,
  kExit,
  kExitLowerCase,
};

}  // namespace

RunResult run_reports(ProgramContext& context) {
  Console& console = context.console;
  const std::optional<MasterRecord> first_reading =
      master_on_file(context.storage);
  // Without a master record there is no password to ask for, so this test comes before the
  // sign-on.
  if (!first_reading) {
    no_books_here(console);
    return exit_to_main_menu(console);
  }
  if (sign_on(console, first_reading->password) == SignOnResult::kRefused) {
    return exit_to_main_menu(console);
  }
  for (;;) {
    const std::optional<MasterRecord> master = master_on_file(context.storage);
    // The file may have gone since the last pass, so its absence is handled here as at the start.
    if (!master) {
      no_books_here(console);
      return exit_to_main_menu(console);
    }
    // A drive whose folder is missing stops the program before its menu, as
    // it stops the others.
    check_data_drive(*master, context.storage);
    draw_menu(console, kReportsMenu, master->company_name);
    const auto key = static_cast<MenuKey>(
        menu_selection(console, kReportsMenu.option_string));
    // Leaving is settled before the books are read, so books that cannot be read do not keep the
    // user from getting out.
    if (key == MenuKey::kExit || key == MenuKey::kExitLowerCase) {
      return exit_to_main_menu(console);
    }
    // Each option reads the books afresh, once, and sees them as they stand.
    // While a year-end close is unfinished they may be a mixture of two
    // years: the reading says so, and waits for any key before the main menu
    // comes back.
    FiguresReading reading = read_figures(context.storage);
    // Must be asked before figures_or_stop, which takes the reading over by move; the message is
    // still needed here.
    if (reading.year_end_under_way()) {
      prompt_box(console, reading.unreadable->message);
      console.wait_key();
      return exit_to_main_menu(console);
    }
    const std::optional<Figures> figures = std::move(reading).figures_or_stop();
    if (!figures) {
      no_books_here(console);
      return exit_to_main_menu(console);
    }
    switch (key) {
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
      case MenuKey::kIncomeStatement:
        print_income_statement(context, *figures);
        break;
      case MenuKey::kBalanceSheet:
        print_balance_sheet(context, *figures);
        break;
      case MenuKey::kBudgetReport:
        print_budget_report(context, *figures);
        break;
      case MenuKey::kOwnersView:
        print_owners_view(context, *figures);
        break;
      // Both exit keys have returned above; they are listed so that the switch names every
      // MenuKey.
      case MenuKey::kExit:
      case MenuKey::kExitLowerCase:
        break;
    }
  }
}

}  // namespace tallix
