#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

#include "figures/model/figures.hpp"

namespace tallix {

// A statement's account: its line of the chart, an index into
// Figures::accounts(), of the type the trial balance names its lines with.
using StatementAccount =
    std::remove_cvref_t<decltype(*std::declval<BalanceLine>().account)>;

// The account at a place of the chart's listing order.
inline StatementAccount statement_account(std::size_t line) {
  return StatementAccount(static_cast<int>(line));
}

}  // namespace tallix
