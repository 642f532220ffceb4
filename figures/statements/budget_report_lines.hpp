#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "figures/listings/listing_columns.hpp"
#include "figures/listings/listing_lines.hpp"
#include "figures/model/calendar_date.hpp"
#include "figures/statements/budget_report.hpp"

namespace tallix {

// The budget report within 80 columns: "Budget Report - " and the company
// name, " Date: " and today; "Cycle N - Month"; a rule; ACCT (column 1),
// NAME (7), BUDGET ending in column 39, ACTUAL in 53, VARIANCE in 67, %
// in 76; a rule. Two lines an account, one group: its number and name with
// the cycle's figures, then "YTD" (and "**DELETED**" for a deleted account)
// at column 7 with the year's. INCOME, its accounts, TOTAL INCOME;
// EXPENSES, its accounts, TOTAL EXPENSES; a rule and NET INCOME. Four
// columns leave less room than the trial balance's: on the screen they
// hold 16, 13, 13 and 8 characters (from columns 24, 41, 55 and 69).
ListingLines budget_report_lines(const Figures& figures,
                                 const BudgetReport& report,
                                 const CalendarDate& today,
                                 FigureRoom room = FigureRoom::kWhole);

// The report's figure columns as the screen lays them out, in order:
// BUDGET, ACTUAL, VARIANCE and %.
struct BudgetColumn {
  std::string_view head;
  int first = 0;  // the column of its first character
  int end = 0;    // of its last
  int width() const { return end - first + 1; }
};
inline constexpr std::array<BudgetColumn, 4> kBudgetColumns = {
    {{"BUDGET", 24, 39},
     {"ACTUAL", 41, 53},
     {"VARIANCE", 55, 67},
     {"%", 69, 76}}};

// The texts of a line's four figures, in the order of the columns: the
// percent as percent_text gives it (empty for none).
std::array<std::string, 4> budget_figure_texts(const BudgetFigures& four,
                                               int places);

// The text of a percent: "75%"; empty for none.
std::string percent_text(const std::optional<Percent>& percent);

}  // namespace tallix
