#pragma once

#include "figures/listings/listing_columns.hpp"
#include "figures/listings/listing_lines.hpp"
#include "figures/model/calendar_date.hpp"
#include "figures/statements/balance_sheet.hpp"

namespace tallix {

// The balance sheet within 80 columns: "Balance Sheet - " and the company
// name, " Date: " and today; "Through Cycle N - Month" or "All Cycles"; a
// rule; ACCT (column 1), NAME (7), BALANCE ending in column 76; a rule.
// ASSETS, its accounts (a title as a heading, a deleted one marked at
// column 24), TOTAL ASSETS; LIABILITIES, its accounts, TOTAL LIABILITIES;
// EQUITY with the equity accounts (as the other sections' accounts),
// "Opening balance equity", "Net income" and "Accounts not on
// file" when it has amounts, TOTAL EQUITY; a rule and TOTAL LIABILITIES AND
// EQUITY. The BALANCE column holds 17 characters on the screen, as the
// trial balance's.
ListingLines balance_sheet_lines(const Figures& figures,
                                 const BalanceSheet& sheet,
                                 const CalendarDate& today,
                                 FigureRoom room = FigureRoom::kWhole);

}  // namespace tallix
