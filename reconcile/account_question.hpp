#pragma once

#include <optional>

#include "figures/model/chart.hpp"

namespace tallix {

class Console;
class Figures;

// Whether an account can be reconciled: an ASSET or LIABILITY account on
// file, not deleted, not a title, with a record of its own.
bool reconcilable(const ChartAccount& account);

// "Account # to reconcile - " in the prompt box until an account that can
// be reconciled is typed (any other beeps and is asked again); none for an
// empty answer or 0.
std::optional<ChartLine> ask_account_to_reconcile(Console& console,
                                                  const Figures& figures);

}  // namespace tallix
