#include "periods/periods_program.hpp"

#include "book_screens/writer_start.hpp"
#include "common/console/console.hpp"
#include "common/screens/exit_to_main_menu.hpp"
#include "common/screens/framed_menu.hpp"
#include "periods/budget_entry.hpp"
#include "periods/close_the_month.hpp"
#include "periods/close_the_year.hpp"
#include "periods/company_details.hpp"
#include "periods/periods_books.hpp"
#include "periods/post_auto_journal.hpp"
#include "periods/reopen.hpp"
#include "periods/standing_entries.hpp"

namespace tallix {

namespace {

const Menu kPeriodsMenu{
    "** PERIODS AND BUDGETS **",
    {MenuOption{'1', "Close the Month"},
     MenuOption{'2', "Post the Auto-Journal"}, MenuOption{'3', "Enter Budgets"},
     MenuOption{'4', "Close the Year"}, MenuOption{'5', "Reopen"},
     MenuOption{'6', "Company Details"}, MenuOption{'7', "Standing Entries"},
     std::nullopt, MenuOption{'X', "Exit to Main Menu"}},
    "1234567Xx",
    MenuRows::kOneToARow};

// The option of the key at a position (from 1) of the option string: its
// letter, X for both cases, so that the options are found by their keys
// and not by where they stand in the string.
char option_key(int position) {
  const char key =
      kPeriodsMenu.option_string[static_cast<std::size_t>(position - 1)];
  return key == 'x' ? 'X' : key;
}

}  // namespace

RunResult run_periods(ProgramContext& context) {
  Console& console = context.console;
  if (!start_writing_books(console, context.storage,
                           WriterStart{.needs_books = true})) {
    return exit_to_main_menu(console);
  }
  for (;;) {  // each pass reads the books afresh
    PeriodsBooks books(context.storage);
    draw_menu(console, kPeriodsMenu, books.master.record().company_name);
    switch (option_key(menu_selection(console, kPeriodsMenu.option_string))) {
      case '1':
        close_the_month(context, books);
        break;
      case '2':
        post_auto_journal(context, books);
        break;
      case '3':
        enter_budgets(context, books);
        break;
      case '4':
        close_the_year(context, books);
        break;
      case '5':
        reopen(context, books);
        break;
      case '6':
        company_details(context, books);
        break;
      case '7':
        standing_entries(context, books);
        break;
      case 'X':
        return exit_to_main_menu(console);
    }
  }
}

}  // namespace tallix
