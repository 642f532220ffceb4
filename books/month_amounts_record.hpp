#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <type_traits>

#include "common/records/field_layout.hpp"

namespace tallix {

// The two files of monthly amounts: record n of each belongs to account
// record n. Both share one layout, twelve amounts, month k in field k.
inline constexpr const char* kBudgetFileName = "BUDGET.dat";
inline constexpr const char* kYearToDateFileName = "YTDAMT.dat";

enum class MonthField : int {
  kJanuary = 1,
  kFebruary,
  kMarch,
  kApril,
  kMay,
  kJune,
  kJuly,
  kAugust,
  kSeptember,
  kOctober,
  kNovember,
  kDecember,
};
inline constexpr int kMonths = 12;
inline constexpr FieldLayout<MonthField, kMonths> kMonthAmountsLayout{
    {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10}};
inline constexpr int kMonthAmountsRecordLength =
    kMonthAmountsLayout.record_length();
static_assert(kMonthAmountsRecordLength == 120);

// The field of month k (1 to 12).
constexpr MonthField month_field(int month) {
  return static_cast<MonthField>(month);
}

// Twelve amounts as stored, month k at k - 1: text, "0" when created.
struct MonthAmounts {
  std::array<std::string, kMonths> months{};

  const std::string& month(int k) const {
    return months[static_cast<std::size_t>(k - 1)];
  }
};

// A budget record of BUDGET.dat: the amount planned for each month.
struct BudgetRecord : MonthAmounts {};
// A year-to-date record of YTDAMT.dat: the amount of each month so far.
struct YearToDateRecord : MonthAmounts {};

// Both files of monthly amounts share one codec.
template <typename Record>
requires std::is_base_of_v<MonthAmounts, Record>
struct RecordCodec<Record> {
  static constexpr const auto& kLayout = kMonthAmountsLayout;
  static std::string encode(const Record& record) {
    std::array<std::string_view, kMonths> texts{};
    std::copy(record.months.begin(), record.months.end(), texts.begin());
    return kLayout.encode(texts);
  }
  static Record decode(std::string_view bytes) {
    const auto f = kLayout.fields_of(bytes);
    Record record;
    std::copy(f.begin(), f.end(), record.months.begin());
    return record;
  }
};

}  // namespace tallix
