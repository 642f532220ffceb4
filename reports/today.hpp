#pragma once

#include "figures/model/calendar_date.hpp"

namespace tallix {

class Console;

// Today's date of the console's clock, as the figures take it.
CalendarDate calendar_today(const Console& console);

}  // namespace tallix
