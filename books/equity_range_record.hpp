#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/records/field_layout.hpp"

namespace tallix {

// The equity range: record 1 of EQUITY.dat, on the data drive. Accounts
// from its first account (a number of the liability range, 1001 to 2000)
// to 2000 are the owner's equity: the capital, the drawings and the
// retained earnings. Blank, or no file: no equity accounts.
inline constexpr const char* kEquityRangeFileName = "EQUITY.dat";

enum class EquityRangeField {
  kFirstAccount = 1,
};
inline constexpr FieldLayout<EquityRangeField, 1> kEquityRangeLayout{{5}};
inline constexpr int kEquityRangeRecordLength =
    kEquityRangeLayout.record_length();
static_assert(kEquityRangeRecordLength == 5);

// The first and the last account number the range may start at.
inline constexpr int kFirstEquityNumber = 1001;
inline constexpr int kLastEquityNumber = 2000;

// What the record says.
struct EquityRange {
  std::optional<int> first_account;  // none: no equity accounts
  bool operator==(const EquityRange&) const = default;

  // Whether an account number is one of the equity accounts.
  bool holds(float number) const {
    return first_account && number >= static_cast<float>(*first_account) &&
           number <= static_cast<float>(kLastEquityNumber);
  }
};

// The record's bytes: the first account as number text, or blanks.
std::string encode_equity_range(const EquityRange& range);
// The range the bytes say; none when they are damaged (fewer bytes than
// the record, or anything but blanks or a whole number from 1001 to 2000).
std::optional<EquityRange> decode_equity_range(std::string_view record);
// The range a text names, as the record's field or as typed: blanks (and
// zero bytes) around it are passed over; none but them, no range; none for
// anything but a whole number from 1001 to 2000.
std::optional<EquityRange> equity_range_of(std::string_view text);

}  // namespace tallix
