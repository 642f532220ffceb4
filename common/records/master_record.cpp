#include "records/master_record.hpp"

#include "machine/number_text.hpp"
#include "records/storage.hpp"

namespace tallix {

namespace {

const std::vector<int> kLayout = {5, 5, 5, 5, 5, 5, 5, 32, 2};

RecordFile open_master(Storage& storage, Creation creation) {
  return RecordFile(
      storage.open(MasterFile::kName, OpenOptions{creation, Access::kReadWrite}),
      MasterFile::kRecordLength, kLayout);
}

}  // namespace

MasterFile::MasterFile(Storage& storage)
    : file_(open_master(storage, Creation::kCreate)) {}

MasterRecord MasterFile::convert(const RecordFile& file) {
  MasterRecord record;
  record.account_count = numeric_value(file.field(kAccountCount));
  record.auto_journal_count = numeric_value(file.field(kAutoJournalCount));
  record.spare_count_3 = numeric_value(file.field(kSpareCount3));
  record.spare_count_4 = numeric_value(file.field(kSpareCount4));
  record.transaction_count = numeric_value(file.field(kTransactionCount));
  record.current_cycle = numeric_value(file.field(kCurrentCycle));
  record.password = file.field(kPassword);
  record.company_name = file.field(kCompanyName);
  record.data_drive = file.field(kDataDrive);
  return record;
}

MasterRecord MasterFile::read() {
  file_.read(1);
  return convert(file_);
}

void MasterFile::write_count(Field field, float count) {
  file_.assign(field, number_text(count));
  file_.write(1);
}

void MasterFile::keep_backup(Storage& storage) {
  const std::unique_ptr<StoredFile> stored =
      storage.open(kName, OpenOptions{Creation::kMustExist, Access::kReadOnly});
  if (stored == nullptr) {
    return;
  }
  // The master file is one record in one block; a file far longer than that
  // (or a device that never ends) is copied only as far as it matters.
  std::vector<std::uint8_t> bytes(4096);
  bytes.resize(stored->read_at(0, bytes));
  if (!bytes.empty()) {
    storage.replace(kBackupName, bytes);
  }
}

void MasterFile::write_counts(Field first, float first_count, Field second,
                              float second_count) {
  file_.assign(first, number_text(first_count));
  file_.assign(second, number_text(second_count));
  file_.write(1);
}

std::optional<MasterRecord> MasterFile::read_if_present(Storage& storage) {
  std::unique_ptr<StoredFile> stored =
      storage.open(kName, OpenOptions{Creation::kMustExist, Access::kReadOnly});
  if (stored == nullptr) {
    return std::nullopt;
  }
  RecordFile file(std::move(stored), kRecordLength, kLayout);
  file.read(1);
  return convert(file);
}

}  // namespace tallix
