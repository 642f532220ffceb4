#pragma once

#include <string>

namespace tallix {

struct Date {
  int year = 1980;
  int month = 1;
  int day = 1;
};

// Today's date comes from outside, so tests can fix it.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual Date today() const = 0;
};

// Two-digit month, "-", two-digit day, "-", four-digit year: 03-07-1986.
std::string date_text(const Date& date);

}  // namespace tallix
