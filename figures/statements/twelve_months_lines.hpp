#pragma once

#include <functional>
#include <string_view>

#include "figures/listings/listing_lines.hpp"
#include "figures/model/calendar_date.hpp"
#include "figures/statements/twelve_months.hpp"

namespace tallix {

// The twelve months as a wide listing, at most 132 columns for the printer
// and standard output: "Twelve Months - " and the company name, " Date: "
// and today; "Cycles 1 to N" (N the last cycle counted); a rule; ACCT (column
// 1), NAME (7), then JAN to DEC and TOTAL, each column as wide as the widest
// figure of the listing and a blank. Names are cut where the figures need their
// room (never below 8 characters: beyond that the figures push the line out,
// never cut). INCOME, its accounts, TOTAL INCOME; EXPENSES, its accounts, TOTAL
// EXPENSES; a rule and NET INCOME, as the income statement.
ListingLines twelve_months_lines(const Figures& figures,
                                 const TwelveMonths& months,
                                 const CalendarDate& today);

// The same lines one by one as they are made, for a front end that sends
// them on at once; a line is good only during its call.
void for_each_twelve_months_line(
    const Figures& figures, const TwelveMonths& months,
    const CalendarDate& today,
    const std::function<void(ListingPart, std::string_view)>& each);

// The cycles a window of the twelve months shows at once on the screen.
inline constexpr int kMonthsInWindow = 4;
// The last cycle a window can start at.
inline constexpr int kLastWindowStart = 12 - kMonthsInWindow + 1;

// The same within 80 columns for the screen: four cycles from
// `first_cycle` (1 to 9), their months named on the second line ("Cycles 3
// to 6 - March to June"), each figure ending in column 34, 45, 56 and 67,
// TOTAL ending in column 79; a figure too wide for its column shows as the
// overflow mark.
ListingLines twelve_months_window(const Figures& figures,
                                  const TwelveMonths& months,
                                  const CalendarDate& today, int first_cycle);

}  // namespace tallix
