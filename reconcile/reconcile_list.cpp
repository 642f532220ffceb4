/*
 * Keeps a working copy of the cleared marks beside the sides on file. Later changes go through
 * toggle, which flips one flag and has count adjust the totals, so the two stay in step. When the
 * work ends, the flags are compared with each side's status to give the marks to write;
 * transactions and items brought forward go in separate lists.
 */
#include "reconcile/reconcile_list.hpp"

namespace tallix {

// Keeps a reference to the account, which must outlive the list and keep its sides unchanged. The
// flags start from the marks on file.
ReconcileList::ReconcileList(const AccountReconciliation& account,
                             const CalendarDate& ending,
                             const Amount& statement_balance)
    : account_(account),
      ending_(ending),
      listed_(listed_sides(account, ending)) {
  cleared_.reserve(listed_.size());
  for (const std::size_t at : listed_) {
    cleared_.push_back(account.sides[at].status == MarkStatus::kCleared);
  }
  totals_ = reconcile_totals(account, listed_, cleared_, statement_balance);
}

// Example: opening 100, statement balance 150, nothing cleared, difference 50. Clearing a deposit
// of 80 makes the cleared balance 180 and the difference -30; clearing a payment held as -30 adds
// 30 to the payments and brings the difference to 0.
void ReconcileList::count(std::size_t i, bool add) {
  const Amount& amount = side(i).amount;
  Amount& column =
      amount.negative() ? totals_.cleared_payments : totals_.cleared_deposits;
  const Amount size = amount.negative() ? -amount : amount;
  if (add) {
    column += size;
  } else {
    column -= size;
  }
  totals_.cleared_balance =
      totals_.opening + totals_.cleared_deposits - totals_.cleared_payments;
  totals_.difference = totals_.statement_balance - totals_.cleared_balance;
}

void ReconcileList::toggle(std::size_t i) {
  if (i >= size()) return;
  cleared_[i] = !cleared_[i];
  count(i, cleared_[i]);
}

void ReconcileList::clear_all_dated() {
  for (std::size_t i = 0; i < size(); ++i) {
    // A side without a date is passed over and has to be cleared singly.
    if (!cleared_[i] && side(i).date && *side(i).date <= ending_) toggle(i);
  }
}

DifferenceSearch ReconcileList::find_difference() const {
  std::vector<Amount> amounts;
  std::vector<std::size_t> places;
  for (std::size_t i = 0; i < size(); ++i) {
    if (cleared_[i]) continue;
    amounts.push_back(side(i).amount);
    places.push_back(i);
  }
  DifferenceSearch search = search_difference(amounts, totals_.difference);
  // The search answers with places among the uncleared amounts; if places 0 and 2 of the list are
  // uncleared, its 1 becomes 2.
  for (std::size_t& at : search.set) at = places[at];
  return search;
}

void ReconcileList::clear(const std::vector<std::size_t>& places) {
  for (const std::size_t i : places) {
    // The test keeps a place given twice from being toggled back.
    if (i < size() && !cleared_[i]) toggle(i);
  }
}

std::vector<ReconcileMark> ReconcileList::changed_marks() const {
  std::vector<ReconcileMark> marks;
  for (std::size_t i = 0; i < size(); ++i) {
    if (side(i).brought_forward()) continue;
    const bool was = side(i).status == MarkStatus::kCleared;
    if (was == cleared_[i]) continue;
    marks.push_back(side(i).mark(cleared_[i] ? MarkStatus::kCleared
                                             : MarkStatus::kUncleared));
  }
  return marks;
}

std::vector<ReconcileMark> ReconcileList::finishing_marks(int statement) const {
  std::vector<ReconcileMark> marks;
  for (std::size_t i = 0; i < size(); ++i) {
    if (side(i).brought_forward()) continue;
    if (cleared_[i]) {
      marks.push_back(side(i).mark(MarkStatus::kReconciled, statement));
    } else if (side(i).status == MarkStatus::kCleared) {
      // Cleared on file but not now: without this mark the file would still show it cleared. A
      // side uncleared in both gives no mark.
      marks.push_back(side(i).mark(MarkStatus::kUncleared));
    }
  }
  return marks;
}

std::vector<ItemWrite> ReconcileList::changed_items() const {
  std::vector<ItemWrite> items;
  for (std::size_t i = 0; i < size(); ++i) {
    if (!side(i).brought_forward()) continue;
    const bool was = side(i).status == MarkStatus::kCleared;
    if (was == cleared_[i]) continue;
    items.push_back(side(i).item_mark(
        account_, cleared_[i] ? MarkStatus::kCleared : MarkStatus::kUncleared));
  }
  return items;
}

std::vector<ItemWrite> ReconcileList::finishing_items(int statement) const {
  std::vector<ItemWrite> items;
  for (std::size_t i = 0; i < size(); ++i) {
    if (!side(i).brought_forward()) continue;
    if (cleared_[i]) {
      items.push_back(
          side(i).item_mark(account_, MarkStatus::kReconciled, statement));
    } else if (side(i).status == MarkStatus::kCleared) {
      items.push_back(side(i).item_mark(account_, MarkStatus::kUncleared));
    }
  }
  return items;
}

}  // namespace tallix
