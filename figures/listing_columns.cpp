/*
 * Builds a cycle's heading text from its number and a fixed table of months.
 */
#include "figures/listing_columns.hpp"

#include <array>

namespace tallix {

std::string_view month_name(int cycle) {
  static constexpr std::array<std::string_view, 12> kMonths = {
      "January", "February", "March",     "April",   "May",      "June",
      "July",    "August",   "September", "October", "November", "December"};
  // Guards the index below; cycle_title(13) therefore gives "Cycle 13 - " with no month.
  if (cycle < 1 || cycle > 12) return {};
  return kMonths[static_cast<std::size_t>(cycle - 1)];
}

std::string cycle_title(int cycle) {
  return "Cycle " + std::to_string(cycle) + " - " +
         std::string(month_name(cycle));
}

}  // namespace tallix
