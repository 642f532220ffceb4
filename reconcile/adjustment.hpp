#pragma once

#include <optional>

#include "reconcile/reconcile_list.hpp"

namespace tallix {

class Console;
class Figures;
class Storage;

// The adjustment that makes the difference, entered as a transaction of
// the current cycle: dated the statement's ending date, its amount the
// difference, the account reconciled on the side that makes it up, the
// other account asked ("Other account # - ", with the entry rules' checks)
// and a description. Stored through the journal writer; gives the new
// transaction's mark (cleared), or none when it was not entered.
std::optional<ReconcileMark> enter_adjustment(Console& console,
                                              Storage& storage,
                                              const Figures& figures,
                                              const ReconcileList& list);

}  // namespace tallix
