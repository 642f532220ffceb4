#pragma once

#include <array>
#include <string>

namespace tallix {

// One budget record of BUDGET.dat: the twelve monthly amounts of one
// account, month k at offset 10 x (k - 1), each text as typed.
struct BudgetRecord {
  static constexpr int kMonths = 12;
  static constexpr int kFieldWidth = 10;
  static constexpr std::array<int, kMonths> kWidths = {
      kFieldWidth, kFieldWidth, kFieldWidth, kFieldWidth,
      kFieldWidth, kFieldWidth, kFieldWidth, kFieldWidth,
      kFieldWidth, kFieldWidth, kFieldWidth, kFieldWidth};
  static constexpr int kLength = kMonths * kFieldWidth;

  std::array<std::string, kMonths> months{};
};

}  // namespace tallix
