#pragma once

#include <array>
#include <optional>
#include <string>

#include "import/csv_records.hpp"
#include "import/csv_rules.hpp"

namespace tallix {

// What the rules give one CSV record: each field's text, or none when no
// rule gives it.
struct RowValues {
  std::array<std::optional<std::string>, 8> values;  // by RowField

  const std::optional<std::string>& operator[](RowField field) const {
    return values[static_cast<std::size_t>(field)];
  }
  std::optional<std::string>& operator[](RowField field) {
    return values[static_cast<std::size_t>(field)];
  }
};

// The values of a record as hledger gives them: the fields list first, then
// the top-level assignments, then the assignments of every if block one of
// whose patterns matches, in order, later ones winning. None when a
// matching block skips the row.
std::optional<RowValues> row_values(const CsvRules& rules,
                                    const CsvRecord& record);

}  // namespace tallix
