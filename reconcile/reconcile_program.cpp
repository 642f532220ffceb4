/*
 * Drives the reconciling of accounts one after another. For each account the books are read, its
 * finished statements mended where asked, and a new statement's date and balance taken; then the
 * list screen runs and its outcome decides what goes to the files. A finish or Esc ends the work
 * on that statement. An added item or an adjustment writes the marks, reads the books again and
 * returns to the screen with the same statement.
 */
#include "reconcile/reconcile_program.hpp"

#include "book_screens/writer_start.hpp"
#include "books/reconciliation_files.hpp"
#include "common/console/console.hpp"
#include "common/records/master_record.hpp"
#include "common/records/storage.hpp"
#include "common/screens/box_questions.hpp"
#include "common/screens/exit_to_main_menu.hpp"
#include "figures/checks/reconciliation_report.hpp"
#include "figures/model/figures.hpp"
#include "reconcile/account_question.hpp"
#include "reconcile/adjustment.hpp"
#include "reconcile/list_screen.hpp"
#include "reconcile/reconcile_books.hpp"
#include "reconcile/reconcile_list.hpp"
#include "reconcile/reconciliation_report_screen.hpp"
#include "reconcile/statement_mend.hpp"
#include "reconcile/statement_question.hpp"

namespace tallix {

namespace {

BankStatement statement_of(const ReconcileBooks& books,
                           const AccountReconciliation& account,
                           const StatementInHand& in_hand) {
  // Both amounts are written with the finer of the two precisions, so a balance in hand with 3
  // places in books of 2 loses none.
  const int places = std::max(books.figures.places(), in_hand.places);
  BankStatement statement;
  statement.account = account.account;
  statement.number = account.next_number();
  statement.ending_date = books_date_text(in_hand.ending);
  statement.opening = account.opening().text(places);
  statement.ending = in_hand.balance.text(places);
  statement.cycle =
      static_cast<int>(books.figures.books().master.current_cycle);
  return statement;
}

// After the finish: the report, when asked for, from the books as they
// now stand.
void offer_the_report(ProgramContext& context, Storage& storage, ChartLine line,
                      int statement) {
  if (!yes_in_box(context.console,
                  "Print the reconciliation report (Y/N) - ")) {
    return;
  }
  // The books read before the finish do not hold the new statement, so everything is read and
  // worked out again.
  const std::optional<ReconcileBooks> books = read_books(storage);
  if (!books) return;
  const AccountReconciliation account =
      account_reconciliation(books->figures, line, books->on_file);
  print_reconciliation_report(
      context, reconciliation_report_lines(books->figures, account, statement));
}

// One statement of one account, from its books read afresh; gives false
// when no account was chosen.
bool reconcile_an_account(ProgramContext& context) {
  Console& console = context.console;
  Storage& storage = context.storage;
  std::optional<ReconcileBooks> books = read_books(storage);
  // False also ends the program's loop when the books cannot be read.
  if (!books) return false;
  const std::optional<ChartLine> line =
      ask_account_to_reconcile(console, books->figures);
  if (!line) return false;
  // May replace books with a fresh reading after writing, or leave it empty and give none when
  // that reading fails.
  std::optional<AccountReconciliation> account =
      mend_statements(console, storage, *line, books);
  if (!account) return false;
  const std::optional<StatementInHand> in_hand =
      ask_statement(console, books->figures, *account);
  // No statement given: back to the account question, not out of the program.
  if (!in_hand) return true;
  // The re-start point: after an adjustment the books are read again and
  // the same statement goes on.
  for (;;) {
    // Refers to *account, so once account is replaced below the list is not used again; the next
    // pass builds a new one.
    ReconcileList list(*account, in_hand->ending, in_hand->balance);
    const int number = account->next_number();
    ListScreen screen(console, books->figures, list, number);
    switch (screen.run()) {
      case ListOutcome::kLeft:
        ReconciliationFiles(storage, books->data_drive)
            .write_marks(list.changed_marks(), list.changed_items());
        return true;
      case ListOutcome::kFinish:
        ReconciliationFiles(storage, books->data_drive)
            .finish_statement(list.finishing_marks(number),
                              statement_of(*books, *account, *in_hand),
                              list.finishing_items(number));
        offer_the_report(context, storage, *line, number);
        return true;
      case ListOutcome::kAddItem: {
        ReconciliationFiles files(storage, books->data_drive);
        // Written before the re-reading, which starts the new list from the marks on file;
        // otherwise the clearing done so far would be lost.
        files.write_marks(list.changed_marks(), list.changed_items());
        files.add_items(std::vector<BroughtForward>{screen.item()});
        books = read_books(storage);
        if (!books) return false;
        account = account_reconciliation(books->figures, *line, books->on_file);
        break;
      }
      case ListOutcome::kAdjust: {
        std::vector<ReconcileMark> marks = list.changed_marks();
        const std::optional<ReconcileMark> adjustment = enter_adjustment(
            console, storage, books->figures,
            AdjustmentAsked{account->account, account->credit_normal,
                            list.totals().difference,
                            books_date_text(list.ending())});
        // The adjustment's mark goes in the same write as the changed ones. When none was entered,
        // those are still kept and the screen comes back.
        if (adjustment) marks.push_back(*adjustment);
        ReconciliationFiles(storage, books->data_drive)
            .write_marks(marks, list.changed_items());
        books = read_books(storage);
        if (!books) return false;
        account = account_reconciliation(books->figures, *line, books->on_file);
        break;
      }
    }
  }
}

}  // namespace

RunResult run_reconcile(ProgramContext& context) {
  Console& console = context.console;
  if (!start_writing_books(console, context.storage,
                           WriterStart{.needs_books = true})) {
    return exit_to_main_menu(console);
  }
  // The work is all in the condition: true asks for another account, false ends.
  while (reconcile_an_account(context)) {
  }
  return exit_to_main_menu(console);
}

}  // namespace tallix
