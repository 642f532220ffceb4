/*
 * Reads the system time anew on each call, the date in local time but the timestamp in UTC, so
 * their days can differ.
 */
#include "common/files/system_clock.hpp"

#include <chrono>
#include <ctime>

namespace tallix {

Date SystemClock::today() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (::localtime_r(&now, &local) == nullptr) {
    return Date{};
  }
  // Years count from 1900 and months from 0: 86 and 2 give March 1986.
  return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::string SystemClock::utc_time() const {
  const std::time_t now =
      std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  if (::gmtime_r(&now, &parts) == nullptr) return Clock::utc_time();
  // Room for the 20 characters of a four-digit year's timestamp and the closing null.
  char text[32] = {};
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return text;
}

}  // namespace tallix
