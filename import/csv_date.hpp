#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "figures/model/calendar_date.hpp"

namespace tallix {

// Whether a date format uses only the pieces a CSV date is read by: %Y four
// digits, %m and %d two, %-m and %-d one or two, %y two (69-99 the 1900s,
// 00-68 the 2000s, as POSIX has it), %b an English month abbreviation; any
// other character stands for itself. Empty when it does; else what is wrong
// with it.
std::string date_format_fault(std::string_view format);

// A CSV date read by a date format (blanks around it dropped); the day must
// exist in its month. With no format: year, month and day split by "-", "/"
// or ".", the year of four digits, month and day of one or two.
std::optional<CalendarDate> read_csv_date(std::string_view text,
                                          std::string_view format);

}  // namespace tallix
