#include "common/console/clock.hpp"

namespace tallix {

std::string Clock::utc_time() const {
  const Date date = today();
  const auto two = [](int n) {
    return std::string(n < 10 ? "0" : "") + std::to_string(n);
  };
  return std::to_string(date.year) + "-" + two(date.month) + "-" +
         two(date.day) + "T00:00:00Z";
}

}  // namespace tallix
