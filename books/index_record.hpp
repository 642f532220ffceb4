#pragma once

#include <string>
#include <string_view>

#include "common/records/field_layout.hpp"

namespace tallix {

// The account index, TALLIX.key: entries 1 to account_count, each naming
// an account number and the record where that account lives.
inline constexpr const char* kIndexFileName = "TALLIX.key";

enum class IndexField {
  kIndexNumber = 1,  // the account number: as typed, or number text after
                     // a sort
  kRecordNumber,     // number text of the account's record number
};
inline constexpr FieldLayout<IndexField, 2> kIndexLayout{{5, 5}};
inline constexpr int kIndexRecordLength = kIndexLayout.record_length();
static_assert(kIndexRecordLength == 10);

// Index record i as stored: the account number and the record number.
struct IndexEntry {
  std::string index_number;
  std::string record_number;
};

template <>
struct RecordCodec<IndexEntry> {
  static constexpr const auto& kLayout = kIndexLayout;
  static std::string encode(const IndexEntry& entry) {
    return kLayout.encode({entry.index_number, entry.record_number});
  }
  static IndexEntry decode(std::string_view record) {
    const auto f = kLayout.fields_of(record);
    return IndexEntry{std::string(f[0]), std::string(f[1])};
  }
};

}  // namespace tallix
