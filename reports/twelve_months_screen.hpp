#pragma once

#include "figures/model/calendar_date.hpp"
#include "figures/statements/twelve_months.hpp"

namespace tallix {

class Console;

// The twelve months on the screen, four cycles at a time: the window's
// heading on rows 1 to 5, its lines from row 6 to row 20, and on row 22 the
// keys. Left and Right move the window by a cycle (beeping at cycle 1 and
// at cycle 12), PgDn and PgUp by a page of lines (beeping at either end),
// Return or Esc ends it; any other key beeps.
void browse_twelve_months(Console& console, const Figures& figures,
                          const TwelveMonths& months,
                          const CalendarDate& today);

inline constexpr std::string_view kMonthKeys =
    "Left/Right: a month   PgUp/PgDn: a page   Return: done";

}  // namespace tallix
