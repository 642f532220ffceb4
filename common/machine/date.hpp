#pragma once

#include <compare>
#include <string>

namespace tallix {

// A day of the calendar: today's date from the clock, and a transaction's
// date once read from its text.
struct Date {
  int year = 1980;
  int month = 1;
  int day = 1;

  friend auto operator<=>(const Date&, const Date&) = default;
};

// Two-digit month, "-", two-digit day, "-", four-digit year: 03-07-1986,
// the form of today's date on the screens and in the listings.
std::string date_text(const Date& date);

}  // namespace tallix
