#include "common/records/master_record.hpp"

#include <algorithm>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/machine/number_text.hpp"
#include "common/records/storage.hpp"

namespace tallix {

namespace {

const std::vector<int> kLayout(MasterFile::kWidths.begin(),
                               MasterFile::kWidths.end());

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

const MasterRecord& MasterFile::read() {
  file_.read(1);
  record_ = convert(file_);
  return record_;
}

float& MasterFile::count(Field field) {
  switch (field) {
    case kAccountCount:
      return record_.account_count;
    case kAutoJournalCount:
      return record_.auto_journal_count;
    case kSpareCount3:
      return record_.spare_count_3;
    case kSpareCount4:
      return record_.spare_count_4;
    case kTransactionCount:
      return record_.transaction_count;
    case kCurrentCycle:
    case kPassword:
    case kCompanyName:
    case kDataDrive:
      break;
  }
  throw std::logic_error("not a count field of the master record");
}

// The record kept takes the count itself, as a read of what was written
// would give it back: counts are whole numbers, exact in their number text.
void MasterFile::write_count(Field field, float count) {
  file_.assign(field, number_text(count));
  file_.write(1);
  this->count(field) = count;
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
  count(first) = first_count;
  count(second) = second_count;
}

void MasterFile::write_cycle(int cycle) {
  file_.assign(kCurrentCycle, std::to_string(cycle));
  file_.write(1);
  record_.current_cycle = static_cast<float>(cycle);
}

void MasterFile::write_set_up(const MasterSetUp& set_up) {
  for (const Field count : {kAccountCount, kAutoJournalCount, kSpareCount3,
                            kSpareCount4, kTransactionCount}) {
    file_.assign(count, number_text(0.0F));
  }
  file_.assign(kCurrentCycle, set_up.cycle);
  file_.assign(kPassword, set_up.password);
  file_.assign(kCompanyName, set_up.company_name);
  file_.assign(kDataDrive, set_up.data_drive);
  file_.write(1);
  record_ = convert(file_);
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
