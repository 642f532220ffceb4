/*
 * Holds one record file open for as long as the object lives and moves whole records through its
 * buffer: a read fills the buffer and then decodes it, a write encodes into the buffer and then
 * stores it.
 */
#include "books/budget_file.hpp"

#include <vector>

#include "common/records/data_file_name.hpp"
#include "common/records/storage.hpp"

namespace tallix {

namespace {

// Asks for the file to be created when missing, even if the caller goes on only to read.
RecordFile open_budgets(Storage& storage, std::string_view data_drive) {
  return RecordFile(
      storage.open(data_file_name(data_drive, kBudgetFileName, storage),
                   OpenOptions{Creation::kCreate, Access::kReadWrite}),
      kMonthAmountsRecordLength, kMonthAmountsLayout.layout());
}

}  // namespace

BudgetFile::BudgetFile(Storage& storage, std::string_view data_drive)
    : file_(open_budgets(storage, data_drive)) {}

BudgetRecord BudgetFile::read(int record_number) {
  file_.read(record_number);
  return decode_record<BudgetRecord>(file_.record_view());
}

void BudgetFile::write(int record_number, const BudgetRecord& record) {
  file_.assign_record(encode_record(record));
  file_.write(record_number);
}

}  // namespace tallix
