#include "reports/today.hpp"

#include "common/console/console.hpp"

namespace tallix {

CalendarDate calendar_today(const Console& console) {
  // The console gives MM-DD-YYYY, the very form the books' dates take.
  return read_books_date(console.today()).value_or(CalendarDate{});
}

}  // namespace tallix
