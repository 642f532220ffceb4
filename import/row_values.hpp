#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "import/csv_records.hpp"
#include "import/csv_rules.hpp"

namespace tallix {

// What the rules give one CSV record: each field's text, or none when no
// rule gives it.
struct RowValues {
  std::array<std::optional<std::string>, 8> values;  // by RowField
  // The matching of the if blocks' patterns ran out of its time: the values
  // are not all the rules would give.
  bool matching_gave_up = false;

  const std::optional<std::string>& operator[](RowField field) const {
    return values[static_cast<std::size_t>(field)];
  }
  std::optional<std::string>& operator[](RowField field) {
    return values[static_cast<std::size_t>(field)];
  }
};

// Tells, between two patterns, whether the matching of one row has run out
// of its time; always false: no bound.
using OutOfTime = std::function<bool()>;

// The values of a record as hledger gives them: the fields list first, then
// the top-level assignments, then the assignments of every if block one of
// whose patterns matches, in order, later ones winning. None when a
// matching block skips the row. When `out_of_time` says so before a
// pattern, the matching stops there (matching_gave_up).
std::optional<RowValues> row_values(const CsvRules& rules,
                                    const CsvRecord& record,
                                    const OutOfTime& out_of_time = {});

}  // namespace tallix
