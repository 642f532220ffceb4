#pragma once

#include <string>
#include <vector>

#include "figures/budget_report.hpp"
#include "figures/calendar_date.hpp"
#include "figures/listing_columns.hpp"

namespace tallix {

// A listing whose lines come in groups that a page keeps together.
struct GroupedLines {
  std::vector<std::string> heading;
  std::vector<std::vector<std::string>> groups;
};

// The budget report within 80 columns: "Budget Report - " and the company
// name, " Date: " and today; "Cycle N - Month"; a rule; ACCT (column 1),
// NAME (7), BUDGET ending in column 39, ACTUAL in 53, VARIANCE in 67, %
// in 76; a rule. Two lines an account, one group: its number and name with
// the cycle's figures, then "YTD" (and "**DELETED**" for a deleted account)
// at column 7 with the year's. INCOME, its accounts, TOTAL INCOME;
// EXPENSES, its accounts, TOTAL EXPENSES; a rule and NET INCOME. The
// columns start at 24, 41, 55 and 69.
GroupedLines budget_report_lines(const Figures& figures,
                                 const BudgetReport& report,
                                 const CalendarDate& today,
                                 FigureFit fit = FigureFit::kWhole);

// The text of a percent: "75%"; empty for none.
std::string percent_text(const std::optional<long long>& percent);

}  // namespace tallix
