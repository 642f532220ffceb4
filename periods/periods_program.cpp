#include "periods/periods_program.hpp"

#include "book_screens/finish_close.hpp"
#include "common/console/console.hpp"
#include "common/records/master_record.hpp"
#include "common/screens/exit_to_main_menu.hpp"
#include "common/screens/framed_menu.hpp"
#include "common/screens/no_books_here.hpp"
#include "common/screens/prompt_box.hpp"
#include "common/screens/sign_on.hpp"
#include "figures/books_on_file.hpp"
#include "periods/budget_entry.hpp"
#include "periods/close_the_month.hpp"
#include "periods/close_the_year.hpp"
#include "periods/periods_books.hpp"
#include "periods/post_auto_journal.hpp"
#include "periods/reopen.hpp"

namespace tallix {

namespace {

const Menu kPeriodsMenu{
    "** PERIODS AND BUDGETS **",
    {MenuOption{'1', "Close the Month"},
     MenuOption{'2', "Post the Auto-Journal"}, MenuOption{'3', "Enter Budgets"},
     MenuOption{'4', "Close the Year"}, MenuOption{'5', "Reopen"},
     MenuOption{'X', "Exit to Main Menu"}},
    "12345Xx"};

// The positions of the keys in the option string.
enum class MenuKey {
  kCloseMonth = 1,
  kPostAutoJournal,
  kBudgets,
  kCloseYear,
  kReopen,
  kExit,
  kExitLowerCase,
};

}  // namespace

RunResult run_periods(ProgramContext& context) {
  Console& console = context.console;
  if (!books_on_file(context.storage)) {
    no_books_here(console);
    return exit_to_main_menu(console);
  }
  if (!finish_an_unfinished_close(console, context.storage)) {
    return exit_to_main_menu(console);
  }
  {
    MasterFile master(context.storage);
    if (sign_on(console, master.read().password) == SignOnResult::kRefused) {
      return exit_to_main_menu(console);
    }
  }
  for (;;) {  // each pass reads the books afresh
    PeriodsBooks books(context.storage);
    draw_menu(console, kPeriodsMenu, books.master.record().company_name);
    switch (static_cast<MenuKey>(
        menu_selection(console, kPeriodsMenu.option_string))) {
      case MenuKey::kCloseMonth:
        close_the_month(context, books);
        break;
      case MenuKey::kPostAutoJournal:
        post_auto_journal(context, books);
        break;
      case MenuKey::kBudgets:
        enter_budgets(context, books);
        break;
      case MenuKey::kCloseYear:
        close_the_year(context, books);
        break;
      case MenuKey::kReopen:
        reopen(context, books);
        break;
      case MenuKey::kExit:
      case MenuKey::kExitLowerCase:
        return exit_to_main_menu(console);
    }
  }
}

}  // namespace tallix
