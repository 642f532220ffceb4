#pragma once

#include "figures/listings/listing_columns.hpp"
#include "figures/listings/listing_lines.hpp"
#include "figures/model/calendar_date.hpp"
#include "figures/statements/year_comparison.hpp"

namespace tallix {

// A comparison within 80 columns: the statement's title, the company name
// and today; the line naming the cycles; a rule; ACCT (column 1), NAME (7,
// cut to 14 characters), THIS YEAR ending in column 38, LAST YEAR in 55,
// CHANGE in 72 (each 17 characters, as every statement's figure columns),
// % in 78 (6, its first blank); a rule. Each section: its heading, its lines (a
// year without the account left blank; a title account without figures as a
// heading), its total and a blank line; then a rule and the last line.
ListingLines year_comparison_lines(const Figures& this_year,
                                   const YearComparison& comparison,
                                   const CalendarDate& today,
                                   FigureRoom room = FigureRoom::kWhole);

}  // namespace tallix
