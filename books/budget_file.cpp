/*
 * Keeps a file of twelve amounts per record behind two calls, both working through the one record
 * held in file_. A read loads that record and copies its fields out; a write fills the fields and
 * then stores the record.
 */
#include "books/budget_file.hpp"

#include <vector>

#include "common/records/data_file_name.hpp"
#include "common/records/storage.hpp"

namespace tallix {

namespace {

RecordFile open_budgets(Storage& storage, std::string_view data_drive) {
  const std::vector<int> layout(kMonthAmountsLayout.widths.begin(),
                                kMonthAmountsLayout.widths.end());
  return RecordFile(
      storage.open(data_file_name(data_drive, kBudgetFileName, storage),
                   OpenOptions{Creation::kCreate, Access::kReadWrite}),
      kMonthAmountsRecordLength, layout);
}

}  // namespace

BudgetFile::BudgetFile(Storage& storage, std::string_view data_drive)
    : file_(open_budgets(storage, data_drive)) {}

BudgetRecord BudgetFile::read(int record_number) {
  file_.read(record_number);
  BudgetRecord record;
  for (int month = 1; month <= kMonths; ++month) {
    record.months[static_cast<std::size_t>(month - 1)] = file_.field(month);
  }
  return record;
}

void BudgetFile::write(int record_number, const BudgetRecord& record) {
  // Every month is assigned before the write, so no amount from an earlier read stays in the
  // record; field 12 takes months[11].
  for (int month = 1; month <= kMonths; ++month) {
    file_.assign(month, record.months[static_cast<std::size_t>(month - 1)]);
  }
  file_.write(record_number);
}

}  // namespace tallix
