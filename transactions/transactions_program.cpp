#include "transactions/transactions_program.hpp"

#include "book_screens/writer_start.hpp"
#include "common/console/console.hpp"
#include "common/screens/exit_to_main_menu.hpp"
#include "common/screens/framed_menu.hpp"
#include "transactions/activity_report.hpp"
#include "transactions/change_transaction.hpp"
#include "transactions/display_transaction.hpp"
#include "transactions/transaction_books.hpp"
#include "transactions/transaction_entry.hpp"

namespace tallix {

namespace {

const Menu kTransactionsMenu{
    "** TRANSACTION **",
    {MenuOption{'1', "Enter Transactions"},
     MenuOption{'2', "Display a Transaction"},
     MenuOption{'3', "Change a Transaction"},
     MenuOption{'4', "Print/Display Activity Report"},
     MenuOption{'5', "Enter Auto-Journal Transactions"},
     MenuOption{'X', "Exit to Main Menu"}},
    "12345Xx"};

// The positions of the keys in the option string.
enum class MenuKey {
  // Starts at 1 to match positions counted from 1 in "12345Xx": '4' gives 4, 'X' gives 6 and 'x'
  // gives 7. Reordering that string means reordering these values too.
  kEnter = 1,
  kDisplay,
  kChange,
  kReport,
  kAutoJournal,
  kExit,
  kExitLowerCase,
};

}  // namespace

RunResult run_transactions(ProgramContext& context) {
  Console& console = context.console;
  const std::optional<SignOnResult> signed_on =
      start_writing_books(console, context.storage);
  if (!signed_on) {
    return exit_to_main_menu(console);
  }
  // Without a password the first reading stands, and with it the rule that
  // a stored cycle of 0 is taken as 1. After a sign-on, and at every later
  // re-start point, the master record is read again and 0 stays 0.
  bool first_reading = *signed_on == SignOnResult::kNoPassword;

  for (;;) {  // the re-start point
    TransactionBooks books(context.storage);
    if (first_reading && books.working_cycle == 0.0F) {
      books.working_cycle = 1.0F;
    }
    first_reading = false;

    draw_menu(console, kTransactionsMenu, books.master.record().company_name);
    AfterOption after = AfterOption::kRestart;
    switch (static_cast<MenuKey>(
        menu_selection(console, kTransactionsMenu.option_string))) {
      case MenuKey::kEnter:
        after = enter_transactions(console, books);
        break;
      case MenuKey::kDisplay:
        after = display_transaction(console, books);
        break;
      case MenuKey::kChange:
        after = change_transaction(console, context.storage, books);
        break;
      case MenuKey::kReport:
        after = activity_report(context, books);
        break;
      case MenuKey::kAutoJournal:
        after = enter_auto_journal_transactions(console, books);
        break;
      case MenuKey::kExit:
      case MenuKey::kExitLowerCase:
        return exit_to_main_menu(console);
    }
    if (after == AfterOption::kEndProgram) {
      return std::nullopt;
    }
  }
}

}  // namespace tallix
