/*
 * Passes on the console's date, so no other clock is read here.
 */
#include "reports/today.hpp"

#include "common/console/console.hpp"

namespace tallix {

CalendarDate calendar_today(const Console& console) {
  return console.today_date();
}

}  // namespace tallix
