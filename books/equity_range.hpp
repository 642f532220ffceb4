#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "books/equity_range_record.hpp"

namespace tallix {

class Storage;

// The equity range of the books on the data drive as the file says it:
// no file is no range; none when the record is damaged.
std::optional<EquityRange> read_equity_range(Storage& storage,
                                             std::string_view data_drive);

// Writes it: the record written and synced before this returns (a new file
// is its owner's only, as every file of the books).
void write_equity_range(Storage& storage, std::string_view data_drive,
                        const EquityRange& range);

// The file of the record, as named in the books' folder.
std::string equity_range_file(std::string_view data_drive,
                              const Storage& storage);

}  // namespace tallix
