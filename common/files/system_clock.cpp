/*
 * Gives the local day, or 01-01-1980 when the conversion fails.
 */
#include "common/files/system_clock.hpp"

#include <ctime>

namespace tallix {

Date SystemClock::today() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (::localtime_r(&now, &local) == nullptr) {
    return Date{};
  }
  // tm counts years from 1900 and months from 0.
  return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace tallix
