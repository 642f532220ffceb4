#pragma once

#include <optional>
#include <string>

#include "books/reconcile_mark_record.hpp"
#include "figures/model/amount.hpp"

namespace tallix {

class Console;
class Figures;
class Storage;

// What an adjustment is to make up: at a finish the difference between
// the statement's balance and the cleared balance, for a finished statement
// that no longer agrees the difference between its ending balance and its
// reconciled sides.
struct AdjustmentAsked {
  std::string account;         // the account reconciled, without blanks
  bool credit_normal = false;  // a liability: credit positive
  Amount difference;           // raises the account's balance (or lowers)
  std::string date;            // the statement's ending date, MM-DD-YYYY
  int statement = 0;  // the finished statement it is for; 0 at a finish
};

// The adjustment that makes the difference, entered as a transaction of
// the current cycle: dated the statement's ending date, its amount the
// difference, the account reconciled on the side that makes it up, the
// other account asked ("Other account # - ", with the entry rules' checks)
// and a description (empty: "Reconcile adjustment"). Refused in a closed
// cycle, as every writer refuses one. Stored through the journal writer;
// gives the new transaction's mark (cleared), or none when it was not
// entered.
std::optional<ReconcileMark> enter_adjustment(Console& console,
                                              Storage& storage,
                                              const Figures& figures,
                                              const AdjustmentAsked& asked);

}  // namespace tallix
