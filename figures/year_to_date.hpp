#pragma once

#include <array>
#include <string>
#include <string_view>

#include "figures/record_list.hpp"

namespace tallix {

// The twelve months of a year-to-date record of YTDAMT.dat (and of a budget
// record of BUDGET.dat, which has the same layout): month k in field k.
inline constexpr int kMonths = 12;
inline constexpr int kMonthFieldWidth = 10;

struct MonthFields {
  std::array<std::string, kMonths> months;
};

template <>
struct RecordLayout<MonthFields> {
  static constexpr std::array<int, kMonths> kWidths = {
      kMonthFieldWidth, kMonthFieldWidth, kMonthFieldWidth, kMonthFieldWidth,
      kMonthFieldWidth, kMonthFieldWidth, kMonthFieldWidth, kMonthFieldWidth,
      kMonthFieldWidth, kMonthFieldWidth, kMonthFieldWidth, kMonthFieldWidth};
  static MonthFields make(const std::array<std::string_view, kMonths>& f) {
    MonthFields fields;
    for (std::size_t k = 0; k < f.size(); ++k) {
      fields.months[k] = std::string(f[k]);
    }
    return fields;
  }
};

}  // namespace tallix
