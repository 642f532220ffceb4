#pragma once

#include <vector>

#include "figures/model/figures.hpp"

namespace tallix {

// The activity (plus less minus, debit positive) of every chart line in
// cycle N (1 to 12) alone and in cycles 1 to N, counted as the trial balance
// counts it; a transaction whose cycle is no whole 1 to 12 falls in neither.
// One entry per line of Figures::accounts(). Figures that keep no journal
// give it as well.
struct StatementActivity {
  std::vector<Amount> this_cycle;
  std::vector<Amount> through_cycle;
  // Whether any transaction of cycles 1 to N posts to the line.
  std::vector<bool> posted;
};

StatementActivity statement_activity(const Figures& figures, int cycle);

}  // namespace tallix
