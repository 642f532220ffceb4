#include "records/master_record.hpp"

#include <algorithm>
#include <span>
#include <string_view>

#include "machine/number_text.hpp"
#include "records/storage.hpp"

namespace tallix {

namespace {

const std::vector<int> kLayout = {5, 5, 5, 5, 5, 5, 5, 32, 2};

RecordFile open_master(Storage& storage, Creation creation) {
  return RecordFile(storage.open(MasterFile::kName,
                                 OpenOptions{creation, Access::kReadWrite}),
                    MasterFile::kRecordLength, kLayout);
}

// A master record whose counts are all 0 (set-up's own, before anything
// was entered, or an empty file) holds no books: kept, it would push the
// last books that had any out of the backup. A count that reads as no
// number within range counts as something.
bool counts_anything(std::span<const std::uint8_t> file) {
  std::string record(MasterFile::kRecordLength, '\0');
  std::copy_n(file.begin(), std::min(file.size(), record.size()),
              record.begin());
  std::size_t offset = 0;
  for (int field = MasterFile::kAccountCount;
       field <= MasterFile::kTransactionCount; ++field) {
    const auto width =
        static_cast<std::size_t>(kLayout[static_cast<std::size_t>(field - 1)]);
    const std::optional<float> count =
        numeric_value_in_range(std::string_view(record).substr(offset, width));
    if (!count || *count != 0.0F) {
      return true;
    }
    offset += width;
  }
  return false;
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
  if (counts_anything(bytes)) {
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
