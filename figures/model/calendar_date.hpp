#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/machine/date.hpp"

namespace tallix {

// A day of the calendar, as the books' dates name it: the one date type,
// the clock's too.
using CalendarDate = Date;

// The Gregorian calendar's leap years.
bool leap_year(int year);
// The days of a month (1 to 12) of a year: 28 to 31.
int days_in_month(int year, int month);

// A transaction date as the transaction program writes it, MM-DD-YYYY: a
// one-digit month or day and "/" for "-" are taken, blanks around it too; a
// two-digit year is never guessed, a year before 1400 is no date, and the
// day must exist in its month.
// None for anything else.
std::optional<CalendarDate> read_books_date(std::string_view text);

// 2026-12-22.
std::string iso_date(const CalendarDate& date);

// 12-22-2026: the form the listings show today's date in (date_text).
std::string books_date_text(const CalendarDate& date);

}  // namespace tallix
