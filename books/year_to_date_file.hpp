#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tallix {

class Storage;

// Month `month` of year-to-date records 1 to fields.size() of YTDAMT.dat on
// the data drive, fields[i] into record i + 1, every other field as it was;
// the file is synced once, after the last record.
void write_year_to_date_month(Storage& storage, std::string_view data_drive,
                              int month,
                              const std::vector<std::string>& fields);

}  // namespace tallix
