#pragma once

#include "common/console/clock.hpp"

namespace tallix {

// Today's date from the system clock, in local time.
class SystemClock final : public Clock {
 public:
  Date today() const override;
  std::string utc_time() const override;
};

}  // namespace tallix
