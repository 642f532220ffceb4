#pragma once

#include "figures/listings/listing_columns.hpp"
#include "figures/listings/listing_lines.hpp"
#include "figures/model/calendar_date.hpp"
#include "figures/statements/income_statement.hpp"

namespace tallix {

// The income statement within 80 columns: "Income Statement - " and the
// company name, " Date: " and today; "Cycle N - Month"; a rule; ACCT (column
// 1), NAME (7), THIS CYCLE ending in column 58, YEAR TO DATE ending in
// column 76; a rule. INCOME, its accounts (a title account as a heading, a
// deleted one marked at column 24), TOTAL INCOME; EXPENSES, its accounts,
// TOTAL EXPENSES; a rule and NET INCOME. Each figure column holds 17
// characters on the screen, as the trial balance's.
ListingLines income_statement_lines(const Figures& figures,
                                    const IncomeStatement& statement,
                                    const CalendarDate& today,
                                    FigureRoom room = FigureRoom::kWhole);

}  // namespace tallix
