#include "books/year_to_date_file.hpp"

#include "books/month_amounts_record.hpp"
#include "common/records/data_file_name.hpp"
#include "common/records/record_file.hpp"
#include "common/records/storage.hpp"

namespace tallix {

void write_year_to_date_month(Storage& storage, std::string_view data_drive,
                              int month,
                              const std::vector<std::string>& fields) {
  const std::string name =
      data_file_name(data_drive, kYearToDateFileName, storage);
  RecordFile year_to_date(storage.open(name, OpenOptions{}),
                          kMonthAmountsRecordLength,
                          kMonthAmountsLayout.layout());
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const int record = static_cast<int>(i) + 1;
    year_to_date.read(record);
    year_to_date.assign(month_field(month), fields[i]);
    year_to_date.write_unsynced(record);
  }
  year_to_date.sync();
}

}  // namespace tallix
