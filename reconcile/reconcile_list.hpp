#pragma once

#include <cstddef>
#include <vector>

#include "figures/model/calendar_date.hpp"
#include "figures/model/difference_search.hpp"
#include "figures/model/reconciliation.hpp"

namespace tallix {

// The list of one statement while it is worked on: the sides it lists,
// which of them are cleared now, and the totals, kept up to date at every
// change. Nothing is written until the screen is left or the statement is
// finished: then the marks that changed go to the disk as one batch.
class ReconcileList {
 public:
  ReconcileList(const AccountReconciliation& account,
                const CalendarDate& ending, const Amount& statement_balance);

  const AccountReconciliation& account() const { return account_; }
  const CalendarDate& ending() const { return ending_; }
  std::size_t size() const { return listed_.size(); }
  // The i-th side listed, and whether it is cleared now.
  const ReconcileSide& side(std::size_t i) const {
    return account_.sides[listed_[i]];
  }
  bool cleared(std::size_t i) const { return cleared_[i]; }
  const ReconcileTotals& totals() const { return totals_; }

  void toggle(std::size_t i);
  // Clears every listed side dated on or before the ending date.
  void clear_all_dated();
  // The search among the uncleared sides for the difference; the places
  // of a set found are places in the list.
  DifferenceSearch find_difference() const;
  void clear(const std::vector<std::size_t>& places);

  // The marks that differ from those on file: each listed side cleared or
  // not as it stands now.
  std::vector<ReconcileMark> changed_marks() const;
  // The marks of a finish: every cleared side reconciled on `statement`,
  // and those no longer cleared uncleared.
  std::vector<ReconcileMark> finishing_marks(int statement) const;
  // The same of the items brought forward listed, whose marks are their
  // own records.
  std::vector<ItemWrite> changed_items() const;
  std::vector<ItemWrite> finishing_items(int statement) const;

 private:
  void count(std::size_t i, bool add);

  const AccountReconciliation& account_;
  CalendarDate ending_;
  std::vector<std::size_t> listed_;
  std::vector<bool> cleared_;
  ReconcileTotals totals_;
};

}  // namespace tallix
