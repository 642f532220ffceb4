#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tallix {

class Storage;

// A file of the books that holds a single record, record 1 (the closed
// cycles, the equity range): read whole, written through a record file.

// The record's bytes as the file holds them, `length` at the most; none
// where there is no file.
std::optional<std::string> read_single_record(Storage& storage,
                                              const std::string& name,
                                              int length);

// Writes the record, as its codec encodes it, synced before this returns
// (a new file is its owner's only, as every file of the books).
void write_single_record(Storage& storage, const std::string& name,
                         std::string_view record);

}  // namespace tallix
