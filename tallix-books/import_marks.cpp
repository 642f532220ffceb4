/*
 * Works out which reconciliation marks an import makes, which of them its undo must take back, and
 * whether the cleared balance agrees with the bank's. import_marks builds the marks first;
 * newly_marked and cleared_balance_line both take its result, with the reconciliation file as it
 * was before the import. marks_of_transactions picks marks out of the file by range and by named
 * side. Nothing is written here: each function returns its result to the caller.
 */
#include "tallix-books/import_marks.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "common/records/field_text.hpp"
#include "figures/model/figures.hpp"
#include "figures/model/reconciliation.hpp"

namespace tallix {

namespace {

std::string side_account(const Transaction& transaction, TransactionSide side) {
  return std::string(trimmed_field(side == TransactionSide::kPlus
                                       ? transaction.plus_account
                                       : transaction.minus_account));
}

// Number and account must both match, so statement 3 of another account does not finish this mark.
bool finished(const ReconciliationOnFile& file, const ReconcileMark& mark) {
  return std::any_of(file.statements.begin(), file.statements.end(),
                     [&mark](const BankStatement& statement) {
                       return statement.number == mark.statement &&
                              statement.account == mark.account;
                     });
}

}  // namespace

std::vector<ReconcileMark> import_marks(const Figures& figures,
                                        const ReconciliationOnFile& file,
                                        const ImportPlan& plan, int first) {
  // Keyed by transaction and side, since the two sides of a transaction are marked apart. The
  // pointers lead into file.marks, which must not change while the map is in use.
  std::map<std::pair<int, int>, const ReconcileMark*> on_file;
  for (const ReconcileMark& mark : file.marks) {
    on_file[{mark.transaction, static_cast<int>(mark.side)}] = &mark;
  }
  std::vector<ReconcileMark> marks;
  marks.reserve(plan.on_file.size() + plan.to_store.size());
  const auto clear = [&](int number, TransactionSide side,
                         const Transaction& transaction) {
    // Only a mark reconciled on a statement that is on file is kept. One whose statement is
    // missing there is replaced by a cleared mark, as is an uncleared one.
    const auto held = on_file.find({number, static_cast<int>(side)});
    if (held != on_file.end() &&
        held->second->status == MarkStatus::kReconciled &&
        finished(file, *held->second)) {
      return;
    }
    marks.push_back(ReconcileMark{number, side, side_account(transaction, side),
                                  MarkStatus::kCleared, 0,
                                  transaction_fingerprint(transaction)});
  };
  for (const RowOnFile& found : plan.on_file) {
    // Transactions are numbered from 1 and the list from 0: number 12 is at index 11.
    const Transaction stored = figures.stored(
        figures.transactions()[static_cast<std::size_t>(found.number - 1)]);
    clear(found.number, found.account1_side, stored);
  }
  for (std::size_t i = 0; i < plan.to_store.size(); ++i) {
    // Rows get their numbers in plan order: with first 41, the third row is 43. plan.sides runs
    // parallel to plan.to_store.
    clear(first + static_cast<int>(i), plan.sides[i].account1_side,
          plan.to_store[i]);
  }
  return marks;
}

std::vector<MarkedSide> newly_marked(const ReconciliationOnFile& file,
                                     const std::vector<ReconcileMark>& marks,
                                     int first) {
  std::set<std::pair<int, int>> held;
  for (const ReconcileMark& mark : file.marks) {
    // An uncleared mark counts as none, so a side the import clears over it is listed for undo.
    if (mark.status != MarkStatus::kUncleared) {
      held.insert({mark.transaction, static_cast<int>(mark.side)});
    }
  }
  std::vector<MarkedSide> sides;
  for (const ReconcileMark& mark : marks) {
    if (mark.transaction >= first ||
        held.contains({mark.transaction, static_cast<int>(mark.side)})) {
      continue;
    }
    sides.push_back(MarkedSide{mark.transaction, mark.side});
  }
  return sides;
}

std::optional<std::string> cleared_balance_line(
    const Figures& figures, const ReconciliationOnFile& file,
    const ImportPlan& plan, const std::vector<ReconcileMark>& marks) {
  if (!plan.last_balance || !plan.account1_line) return std::nullopt;
  const ChartLine line = *plan.account1_line;
  // The marks as they stand once the import's are written.
  ReconciliationOnFile after = file;
  for (const ReconcileMark& mark : marks) {
    // A mark replaces the one on the same side, so that no side is counted under two marks.
    const auto same = std::find_if(
        after.marks.begin(), after.marks.end(), [&](const ReconcileMark& m) {
          return m.transaction == mark.transaction && m.side == mark.side;
        });
    if (same != after.marks.end()) {
      *same = mark;
    } else {
      after.marks.push_back(mark);
    }
  }
  const AccountReconciliation account =
      account_reconciliation(figures, line, after);
  Amount cleared = account.opening();
  for (const ReconcileSide& side : account.sides) {
    if (side.status == MarkStatus::kCleared) cleared += side.amount;
  }
  // The rows to store are added apart from account.sides, so figures must be the books without
  // them, or they would count twice.
  for (std::size_t i = 0; i < plan.to_store.size(); ++i) {
    const ImportedSides& sides = plan.sides[i];
    const ChartLine on_line = sides.account1_side == TransactionSide::kPlus
                                  ? sides.plus_line
                                  : sides.minus_line;
    if (on_line != line) continue;
    // An amount that cannot be read counts as zero.
    const Amount amount = Amount::read_plain(plan.to_store[i].amount)
                              .value_or(PlainDecimal{})
                              .value;
    // The plus side raises a debit-normal account and lowers a credit-normal one; the minus side
    // does the reverse. A 50.00 row on the minus side of a credit-normal account adds 50.00.
    const bool raises = (sides.account1_side == TransactionSide::kPlus) !=
                        account.credit_normal;
    cleared += raises ? amount : -amount;
  }
  const std::string bank = *plan.last_balance;
  const std::optional<PlainDecimal> stated = Amount::read_plain(bank);
  // A stated balance that cannot be read is reported as differing.
  const bool agree = stated && stated->value == cleared;
  return "Cleared balance of " + account.account + ": " +
         figures.money(cleared) +
         "; the statement's balance on its newest row: " + bank +
         (agree ? " (they agree)" : " (they differ)") + "\n";
}

std::vector<ReconcileMark> marks_of_transactions(
    const ReconciliationOnFile& file, int first, int last,
    const std::vector<MarkedSide>& sides,
    std::vector<ReconcileMark>& reconciled) {
  std::set<std::pair<int, int>> named_sides;
  for (const MarkedSide& side : sides) {
    named_sides.insert({side.transaction, static_cast<int>(side.side)});
  }
  std::vector<ReconcileMark> marks;
  for (const ReconcileMark& mark : file.marks) {
    const bool in_range = mark.transaction >= first && mark.transaction <= last;
    const bool named =
        named_sides.contains({mark.transaction, static_cast<int>(mark.side)});
    if (!in_range && !named) continue;
    // Inside the range even an uncleared mark is returned; outside it, a named side counts only
    // while its mark is cleared or reconciled.
    if (!in_range && mark.status == MarkStatus::kUncleared) continue;
    marks.push_back(mark);
    // These are in both lists: reconciled only points out which of the returned marks rest on a
    // finished statement.
    if (mark.status == MarkStatus::kReconciled && finished(file, mark)) {
      reconciled.push_back(mark);
    }
  }
  return marks;
}

}  // namespace tallix
