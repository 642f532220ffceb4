#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/records/field_layout.hpp"

namespace tallix {

// The closed-cycle record: record 1 of CYCLES.dat, on the data drive. It
// says that cycles 1 to N of the books' year are closed (N from 0 to 12, as
// number text): the month-end close raises N, a reopen of a cycle lowers
// it, and the year-end close starts the new year at 0.
inline constexpr const char* kClosedCyclesFileName = "CYCLES.dat";

enum class ClosedCyclesField {
  kClosedThrough = 1,
};
inline constexpr FieldLayout<ClosedCyclesField, 1> kClosedCyclesLayout{{5}};
inline constexpr int kClosedCyclesRecordLength =
    kClosedCyclesLayout.record_length();
static_assert(kClosedCyclesRecordLength == 5);

// The record's bytes for cycles 1 to `closed_through` closed.
std::string encode_closed_cycles(int closed_through);
// The closed cycles the bytes say; none when they hold no whole number
// from 0 to 12 (no record, or one that is damaged).
std::optional<int> decode_closed_cycles(std::string_view record);

}  // namespace tallix
