#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "books/month_amounts_record.hpp"
#include "figures/model/amount.hpp"

namespace tallix {

class Figures;

// The activity of each account record in each cycle: the net of the
// transactions whose cycle reads as that month, on the account's normal
// side (debit positive for assets, expenses and numbers of no type, credit
// positive for liabilities and income). A record that no index entry holds
// has none: no transaction reaches it. This is what the month-end close
// writes into the year-to-date records, and what the check holds them to.
class MonthActivity {
 public:
  explicit MonthActivity(const Figures& figures);

  // Account records 1 to account_count.
  int records() const { return static_cast<int>(months_.size()); }
  // Record r (from 1) in cycle c (1 to 12).
  const Amount& of(int record, int cycle) const {
    return months_[static_cast<std::size_t>(record - 1)]
                  [static_cast<std::size_t>(cycle - 1)];
  }

 private:
  std::vector<std::array<Amount, kMonths>> months_;
};

// The shortest exact plain decimal of an amount: "1200", "1200.5",
// "-15577.295", "0".
std::string shortest_decimal(const Amount& amount);

// Whether a stored month field holds the figure: a plain decimal of that
// value (blank counts as 0).
bool field_holds(std::string_view field, const Amount& figure);

}  // namespace tallix
