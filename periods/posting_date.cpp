/*
 * Dates a posting by its template's day of the month.
 */
#include "periods/posting_date.hpp"

#include <algorithm>

namespace tallix {

std::string posting_date(std::string_view template_date, int cycle,
                         int books_year, const CalendarDate& today) {
  const std::optional<CalendarDate> day = read_books_date(template_date);
  if (!day || cycle < 1 || cycle > 12) return books_date_text(today);
  // The 31st posted into cycle 4 becomes April 30, the lesser of 31 and 30.
  const CalendarDate posted{
      books_year, cycle, std::min(day->day, days_in_month(books_year, cycle))};
  return books_date_text(posted);
}

}  // namespace tallix
