#include "reconcile/statement_mend.hpp"

#include <set>
#include <string>
#include <vector>

#include "books/reconciliation_files.hpp"
#include "common/screens/box_questions.hpp"
#include "common/screens/one_key_question.hpp"
#include "common/screens/prompt_box.hpp"
#include "figures/model/calendar_date.hpp"
#include "figures/model/reconciliation.hpp"
#include "figures/model/statement_disagreement.hpp"
#include "reconcile/adjustment.hpp"

namespace tallix {

namespace {

constexpr std::size_t kAmountColumn = 40;

std::string figure_line(std::string name, const std::string& amount) {
  if (name.size() + amount.size() < kAmountColumn) {
    name.resize(kAmountColumn - amount.size(), ' ');
  } else {
    name += ' ';
  }
  return name + amount;
}

// The first statement that disagrees and has not been asked about yet.
std::optional<StatementDisagreement> next_to_ask(
    const AccountReconciliation& account, const std::set<int>& asked) {
  for (const StatementDisagreement& disagreement :
       statement_disagreements(account)) {
    if (!asked.contains(disagreement.statement)) return disagreement;
  }
  return std::nullopt;
}

// The one side of a transaction of the account not reconciled, dated by
// the statement's ending, whose amount is the difference: a side that a
// correction moved away and another moved back, or an adjustment whose
// mark a stop kept from the file. None when no side or several fit.
std::optional<std::size_t> side_that_makes(
    const AccountReconciliation& account, const BankStatement& statement,
    const StatementDisagreement& disagreement) {
  const std::optional<CalendarDate> ending =
      read_books_date(statement.ending_date);
  if (!ending) return std::nullopt;
  std::optional<std::size_t> found;
  for (std::size_t i = 0; i < account.sides.size(); ++i) {
    const ReconcileSide& side = account.sides[i];
    if (side.brought_forward() || side.status == MarkStatus::kReconciled ||
        !side.date || *side.date > *ending ||
        side.amount != disagreement.difference()) {
      continue;
    }
    if (found) return std::nullopt;
    found = i;
  }
  return found;
}

// The statement named, with what is out, under the wide prompt box and its
// question; Y, or N or Esc.
bool yes_to(Console& console, std::string_view question,
            const std::vector<std::string>& lines) {
  wide_prompt_box(console);
  lines_below_box(console, lines);
  return one_key_question(console, 10, 3, question, "YyNn\x1b") <= 2;
}

std::vector<std::string> disagreement_lines(
    const Figures& figures, const AccountReconciliation& account,
    const BankStatement& statement, const StatementDisagreement& disagreement) {
  return {"Statement " + std::to_string(statement.number) + " of account " +
              account.account + " ending " + statement.ending_date +
              " disagrees",
          figure_line("Its reconciled sides make",
                      figures.money(disagreement.made)),
          figure_line("It ends at", figures.money(disagreement.ending)),
          figure_line("Difference", figures.money(disagreement.difference()))};
}

}  // namespace

std::optional<AccountReconciliation> mend_statements(
    Console& console, Storage& storage, ChartLine line,
    std::optional<ReconcileBooks>& books) {
  std::set<int> asked;
  for (;;) {
    AccountReconciliation account =
        account_reconciliation(books->figures, line, books->on_file);
    const std::optional<StatementDisagreement> disagreement =
        next_to_ask(account, asked);
    if (!disagreement) return account;
    asked.insert(disagreement->statement);
    const BankStatement& statement = account.statements[disagreement->place];
    std::vector<std::string> lines =
        disagreement_lines(books->figures, account, statement, *disagreement);
    ReconciliationFiles files(storage, books->data_drive);
    if (const std::optional<std::size_t> place =
            side_that_makes(account, statement, *disagreement)) {
      const ReconcileSide& side = account.sides[*place];
      lines.push_back("Transaction " + std::to_string(side.transaction) + " " +
                      side.date_text + " " + side.description + " " +
                      books->figures.money(side.amount));
      if (yes_to(console,
                 "Transaction " + std::to_string(side.transaction) +
                     " makes it: reconcile it on statement " +
                     std::to_string(statement.number) + " (Y/N) - ",
                 lines)) {
        files.write_marks(std::vector<ReconcileMark>{
            side.mark(MarkStatus::kReconciled, statement.number)});
        books = read_books(storage);
        if (!books) return std::nullopt;
        continue;
      }
      lines.pop_back();
    }
    if (!yes_to(console,
                "The difference is not 0: enter an adjustment (Y/N) - ",
                lines)) {
      continue;
    }
    std::optional<ReconcileMark> mark = enter_adjustment(
        console, storage, books->figures,
        AdjustmentAsked{account.account, account.credit_normal,
                        disagreement->difference(), statement.ending_date,
                        statement.number});
    if (!mark) continue;
    // The journal holds the adjustment; its one mark, reconciled on the
    // finished statement, is the write that makes the statement agree.
    mark->status = MarkStatus::kReconciled;
    mark->statement = statement.number;
    files.write_marks(std::vector<ReconcileMark>{*mark});
    books = read_books(storage);
    if (!books) return std::nullopt;
  }
}

}  // namespace tallix
