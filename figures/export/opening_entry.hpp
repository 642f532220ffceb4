#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "figures/export/exports.hpp"

namespace tallix {

// One posting of the journals' opening entry: the account's chart line,
// the amount and its status mark ("* " reconciled, "! " cleared, nothing
// otherwise).
struct OpeningPosting {
  std::size_t line = 0;
  Amount amount;
  std::string_view mark;
};

// The opening entry of the hledger, ledger and beancount journals, in chart
// order: every account with an opening balance one posting, or, where the
// reconciliation brings items forward, each item its own posting under its
// mark; `total` is the sum of the openings, which the equity posting
// balances. No postings: the journal has no opening entry.
struct OpeningEntry {
  std::vector<OpeningPosting> postings;
  Amount total;
};
OpeningEntry opening_entry(const Figures& figures,
                           const ExportOptions& options);

}  // namespace tallix
