#include "books/year_to_date_file.hpp"

#include "books/month_amounts_record.hpp"
#include "common/records/data_file_name.hpp"
#include "common/records/record_file.hpp"
#include "common/records/storage.hpp"

namespace tallix {

void write_year_to_date_month(Storage& storage, std::string_view data_drive,
                              int month,
                              const std::vector<std::string>& fields) {
  write_year_to_date_months(storage, data_drive, month, {fields});
}

void write_year_to_date_months(
    Storage& storage, std::string_view data_drive, int first_month,
    const std::vector<std::vector<std::string>>& months) {
  if (months.empty()) return;
  const std::string name =
      data_file_name(data_drive, kYearToDateFileName, storage);
  RecordFile year_to_date(storage.open(name, OpenOptions{}),
                          kMonthAmountsRecordLength,
                          kMonthAmountsLayout.layout());
  const std::size_t records = months.front().size();
  for (std::size_t i = 0; i < records; ++i) {
    const int record = static_cast<int>(i) + 1;
    year_to_date.read(record);
    for (std::size_t m = 0; m < months.size(); ++m) {
      year_to_date.assign(month_field(first_month + static_cast<int>(m)),
                          months[m][i]);
    }
    year_to_date.write_unsynced(record);
  }
  year_to_date.sync();
}

}  // namespace tallix
