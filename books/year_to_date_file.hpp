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

// Months first_month, first_month + 1, ... of the records at once, in one
// pass over the file: months[m][i] into month first_month + m of record
// i + 1 (every month holding as many fields); synced once, after the last.
void write_year_to_date_months(
    Storage& storage, std::string_view data_drive, int first_month,
    const std::vector<std::vector<std::string>>& months);

}  // namespace tallix
