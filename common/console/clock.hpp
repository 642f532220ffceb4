#pragma once

#include <string>

#include "common/machine/date.hpp"

namespace tallix {

// Today's date comes from outside, so tests can fix it.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual Date today() const = 0;
  // The moment now, ISO 8601 in UTC ("2026-12-25T13:05:00Z"); this plain
  // form knows the date alone, its midnight.
  virtual std::string utc_time() const;
};

}  // namespace tallix
