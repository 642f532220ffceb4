#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace tallix {

// The layout of one kind of record: its fields, numbered from 1 by an
// `enum class` in their order in the record, each of a fixed width, laid
// end to end; the record is as long as its widths together.
template <typename Field, std::size_t N>
struct FieldLayout {
  std::array<int, N> widths{};

  static constexpr std::size_t kFields = N;

  static constexpr int number(Field field) { return static_cast<int>(field); }
  constexpr int width(Field field) const {
    return widths[static_cast<std::size_t>(number(field) - 1)];
  }
  constexpr int offset(Field field) const {
    int at = 0;
    for (int n = 1; n < number(field); ++n) {
      at += widths[static_cast<std::size_t>(n - 1)];
    }
    return at;
  }
  constexpr int record_length() const {
    int length = 0;
    for (const int w : widths) length += w;
    return length;
  }
  // The widths as a record file takes them.
  std::vector<int> layout() const {
    return std::vector<int>(widths.begin(), widths.end());
  }
  // The field in a record's bytes, padding included; empty when the record
  // is (no record behind it).
  constexpr std::string_view field_of(std::string_view record,
                                      Field field) const {
    if (record.empty()) return record;
    return record.substr(static_cast<std::size_t>(offset(field)),
                         static_cast<std::size_t>(width(field)));
  }
};

}  // namespace tallix
