#pragma once

#include "reconcile/reconcile_list.hpp"

namespace tallix {

class Console;
class Figures;

// How the list was left.
enum class ListOutcome {
  kLeft,     // Esc: the cleared marks are kept for next time
  kFinish,   // Enter at a difference of 0, and the finish confirmed
  kAdjust,   // Enter at another difference: an adjustment asked for
  kAddItem,  // I before the first statement: an item brought forward typed
};

// The reconcile screen over the list: the sides, the cursor, the totals at
// the bottom always up to date, until it is left. The rows:
//   1      the account and the statement
//   2      the columns' heads
//   3-17   the sides, the cursor's marked ">"
//   18     a rule
//   19-21  the totals
//   22     what the last key did
//   23     the keys
// Before an account's first statement, I enters an item the bank had
// outstanding when the books began (date, description, amount), so that the
// first statement can open at the bank's balance.
class ListScreen {
 public:
  static constexpr int kFirstRow = 3;
  static constexpr int kRows = 15;

  ListScreen(Console& console, const Figures& figures, ReconcileList& list,
             int statement);

  ListOutcome run();
  // The item typed, after kAddItem.
  const BroughtForward& item() const { return item_; }

 private:
  void draw();
  void draw_side(int row, std::size_t i);
  void draw_totals();
  void move_to(std::ptrdiff_t place);
  void find();
  bool confirm_finish();
  bool ask_adjustment();
  bool ask_item();
  std::string asked(std::string_view question);

  Console& console_;
  const Figures& figures_;
  ReconcileList& list_;
  int statement_;
  std::size_t cursor_ = 0;
  std::size_t top_ = 0;
  std::string note_;
  BroughtForward item_;
};

}  // namespace tallix
