/*
 * Keeps reconciliation marks in step with a corrected transaction. The marks are first collected
 * and the user asked about each; once the correction is typed, that same list is recomputed
 * against it and then written. An empty list means no mark stood in the way, while std::nullopt
 * means the user declined, so callers must tell the two apart.
 */
#include "transactions/reconciled_sides.hpp"

#include <algorithm>
#include <string>

#include "book_screens/transaction_form.hpp"
#include "books/reconciliation_files.hpp"
#include "common/console/console.hpp"
#include "common/records/field_text.hpp"
#include "common/screens/one_key_question.hpp"

namespace tallix {

namespace {

bool statement_finished(const std::vector<BankStatement>& statements,
                        const ReconcileMark& mark) {
  // Account and number must both match: a statement with the same number but another account does
  // not count.
  return std::any_of(statements.begin(), statements.end(),
                     [&mark](const BankStatement& statement) {
                       return statement.account == mark.account &&
                              statement.number == mark.statement;
                     });
}

}  // namespace

std::optional<std::vector<ReconcileMark>> ask_to_change_reconciled(
    Console& console, Storage& storage, std::string_view data_drive,
    int transaction) {
  const ReconciliationOnFile file = read_reconciliation(storage, data_drive);
  std::vector<ReconcileMark> reconciled;
  for (const ReconcileMark& mark : file.marks) {
    if (mark.transaction != transaction ||
        mark.status != MarkStatus::kReconciled ||
        !statement_finished(file.statements, mark)) {
      continue;
    }
    const bool change =
        one_key_question(console, form::kMessageRow, 1,
                         "Transaction " + std::to_string(transaction) +
                             " is reconciled on statement " +
                             std::to_string(mark.statement) + " of account " +
                             mark.account + ": change it (Y/N) - ",
                         "YyNn") <= 2;
    console.place_cursor(form::kMessageRow, 1);
    console.print(std::string(79, ' '));
    // One refusal ends the whole change, even after a yes to an earlier mark; nothing has been
    // written by then.
    if (!change) return std::nullopt;
    reconciled.push_back(mark);
  }
  return reconciled;
}

std::vector<ReconcileMark> marks_after_correction(
    const std::vector<ReconcileMark>& reconciled,
    const Transaction& correction) {
  const std::uint32_t fingerprint = transaction_fingerprint(correction);
  std::vector<ReconcileMark> marks;
  // Each mark is copied, so the caller's list keeps its old status and fingerprint.
  for (ReconcileMark mark : reconciled) {
    const std::string_view account = trimmed_field(
        mark.side == TransactionSide::kPlus ? correction.plus_account
                                            : correction.minus_account);
    // Both sides are trimmed, so padding alone is not a move. Correcting only the amount keeps the
    // mark reconciled; changing this side's account makes it uncleared.
    if (account != trimmed_field(mark.account)) {
      mark.status = MarkStatus::kUncleared;  // still naming its statement
    }
    // Set on moved and unmoved marks alike, since the fingerprint is taken from the whole
    // correction.
    mark.fingerprint = fingerprint;
    marks.push_back(mark);
  }
  return marks;
}

void write_corrected_marks(Storage& storage, std::string_view data_drive,
                           const std::vector<ReconcileMark>& marks) {
  // With no marks to store, the reconciliation files are not touched.
  if (marks.empty()) return;
  ReconciliationFiles(storage, data_drive).write_marks(marks);
}

}  // namespace tallix
