#include "reconcile/statement_mend.hpp"

#include <set>
#include <string>
#include <vector>

#include "books/reconciliation_files.hpp"
#include "common/screens/one_key_question.hpp"
#include "common/screens/prompt_box.hpp"
#include "figures/reconciliation.hpp"
#include "figures/statement_disagreement.hpp"
#include "reconcile/adjustment.hpp"
#include "reconcile/box_questions.hpp"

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

// The statement named, and Y, or N or Esc.
bool adjustment_wanted(Console& console, const Figures& figures,
                       const AccountReconciliation& account,
                       const BankStatement& statement,
                       const StatementDisagreement& disagreement) {
  // The question is longer than the prompt box: the frame takes the width.
  wide_prompt_box(console);
  lines_under_box(
      console,
      {"Statement " + std::to_string(statement.number) + " of account " +
           account.account + " ending " + statement.ending_date + " disagrees",
       figure_line("Its reconciled sides make",
                   figures.money(disagreement.made)),
       figure_line("It ends at", figures.money(disagreement.ending)),
       figure_line("Difference", figures.money(disagreement.difference()))});
  return one_key_question(console, 10, 3,
                          "The difference is not 0: enter an adjustment "
                          "(Y/N) - ",
                          "YyNn\x1b") <= 2;
}

}  // namespace

bool mend_statements(Console& console, Storage& storage, ChartLine line,
                     std::optional<ReconcileBooks>& books) {
  std::set<int> asked;
  for (;;) {
    const AccountReconciliation account =
        account_reconciliation(books->figures, line, books->on_file);
    const std::optional<StatementDisagreement> disagreement =
        next_to_ask(account, asked);
    if (!disagreement) return true;
    asked.insert(disagreement->statement);
    const BankStatement& statement = account.statements[disagreement->place];
    if (!adjustment_wanted(console, books->figures, account, statement,
                           *disagreement)) {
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
    ReconciliationFiles(storage, books->data_drive)
        .write_marks(std::vector<ReconcileMark>{*mark});
    books = read_books(storage);
    if (!books) return false;
  }
}

}  // namespace tallix
