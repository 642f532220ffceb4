#pragma once

#include <string>
#include <string_view>

#include "figures/model/calendar_date.hpp"

namespace tallix {

// The date a standing entry is posted under in a cycle: its template's day
// of the month, in the cycle's month (1 to 12) of the books' year, or the
// month's last day when the month is shorter; today's date when the
// template's date is no date. MM-DD-YYYY, as the transaction program
// writes dates.
std::string posting_date(std::string_view template_date, int cycle,
                         int books_year, const CalendarDate& today);

}  // namespace tallix
