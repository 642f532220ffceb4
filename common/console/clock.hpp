#pragma once

#include "common/machine/date.hpp"

namespace tallix {

// Today's date comes from outside, so tests can fix it.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual Date today() const = 0;
};

}  // namespace tallix
