/*
 * Turns the one record of the master file into a MasterRecord and back. A read takes record 1 into
 * the file's buffer and decodes it into record_; a write assigns texts in that buffer, writes
 * record 1 and then brings record_ into line with it. Fields that a write does not assign stay as
 * the buffer holds them, so a read belongs before the first write; only write_set_up fills the
 * whole record itself. The free functions work on plain bytes and need no open MasterFile.
 */
#include "common/records/master_record.hpp"

#include <algorithm>
#include <array>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/machine/error_stop.hpp"
#include "common/machine/number_text.hpp"
#include "common/records/field_text.hpp"
#include "common/records/storage.hpp"

namespace tallix {

namespace {

const std::vector<int> kLayout = kMasterLayout.layout();

// The current cycle is left out on purpose: a record with a cycle but no counts still holds no
// books.
constexpr MasterField kCountFields[] = {
    MasterField::kAccountCount, MasterField::kAutoJournalCount,
    MasterField::kSpareCount3, MasterField::kSpareCount4,
    MasterField::kTransactionCount};

// The record's bytes, as many as it has: fewer read as zero bytes.
std::string whole_record(std::string_view bytes) {
  // The full length matters: field_of takes a substr, which throws std::out_of_range when a field
  // starts beyond the end of a short record. Bytes past the record's length are dropped.
  std::string record(static_cast<std::size_t>(MasterFile::kRecordLength), '\0');
  std::copy_n(bytes.begin(), std::min(bytes.size(), record.size()),
              record.begin());
  return record;
}

// A view into the file's own buffer, not a copy, so it is to be decoded before the buffer changes
// again.
std::string_view bytes_of(const RecordFile& file) {
  return std::string_view(reinterpret_cast<const char*>(file.buffer().data()),
                          file.buffer().size());
}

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
  const std::string record = whole_record(std::string_view(
      reinterpret_cast<const char*>(file.data()), file.size()));
  for (const MasterField field : kCountFields) {
    const std::optional<float> count =
        numeric_value_in_range(kMasterLayout.field_of(record, field));
    if (!count || *count != 0.0F) {
      return true;
    }
  }
  return false;
}

// The highest count the five characters of a count field hold as number
// text: a blank and four digits.
constexpr int kHighestCount = 9999;

// In the order of the record's first fields, since damaged_counts pairs each name with the width
// at the same index.
constexpr std::array<const char*, 5> kCountNames = {
    "account count", "auto-journal count", "spare count 3", "spare count 4",
    "transaction count"};

// True for an empty text as well; count_problem has dealt with that case before it asks.
bool all_digits(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

// A sign, digits and at most one point: what reads as a number of its own.
bool plain_number(std::string_view text) {
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    text.remove_prefix(1);
  }
  const auto point = std::count(text.begin(), text.end(), '.');
  const auto digits = std::count_if(
      text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  // Digits and point together must make up the whole text, which rules out every other character:
  // "-12.5" loses its sign and has 3 digits and 1 point in 4 characters, while "1-2" has 2 digits
  // in 3.
  return digits > 0 && point <= 1 &&
         static_cast<std::size_t>(digits + point) == text.size();
}

// What is wrong with a count's text; none for a count.
std::optional<std::string> count_problem(std::string_view text) {
  // The text comes trimmed, so empty means a field of blanks or zero bytes, which passes as a
  // count.
  if (text.empty()) return std::nullopt;
  if (all_digits(text)) {
    // Leading zeros do not count towards the four digits: "00042" leaves "42". For "000" the
    // search finds nothing and min() turns npos into the text's size, leaving an empty text that
    // passes too.
    const std::string_view significant =
        text.substr(std::min(text.find_first_not_of('0'), text.size()));
    if (significant.size() <= 4) return std::nullopt;
  }
  // Reached by "12X", which is no number, and by "12345", "-5" or "3.0", which are numbers but get
  // the range message.
  if (!plain_number(text)) return "is not a number";
  return "is not a whole number from 0 to " + std::to_string(kHighestCount);
}

}  // namespace

// Walks the count fields from the start of the record, adding up widths to find each one, and
// lists the damaged ones in that order. The result is empty when all can be used; the current
// cycle is not looked at.
std::vector<DamagedCount> MasterFile::damaged_counts(
    std::span<const std::uint8_t> record) {
  std::string bytes(kRecordLength, '\0');
  std::copy_n(record.begin(), std::min(record.size(), bytes.size()),
              bytes.begin());
  std::vector<DamagedCount> damaged;
  std::size_t offset = 0;
  for (std::size_t i = 0; i < kCountNames.size(); ++i) {
    const auto width = static_cast<std::size_t>(kWidths[i]);
    const std::string_view text =
        trimmed_field(std::string_view(bytes).substr(offset, width));
    offset += width;
    if (const std::optional<std::string> problem = count_problem(text)) {
      const std::string field = kCountNames[i];
      damaged.push_back(
          DamagedCount{field, std::string(text),
                       field + " \"" + std::string(text) + "\" " + *problem});
    }
  }
  return damaged;
}

MasterFile::MasterFile(Storage& storage)
    : file_(open_master(storage, Creation::kCreate)) {}

// Checks the current cycle along with the five counts and gives back the first text that does not
// fit, as stored with its padding; none when all six fit.
std::optional<std::string> count_beyond_range(std::string_view bytes) {
  const std::string record = whole_record(bytes);
  for (const MasterField field :
       {MasterField::kAccountCount, MasterField::kAutoJournalCount,
        MasterField::kSpareCount3, MasterField::kSpareCount4,
        MasterField::kTransactionCount, MasterField::kCurrentCycle}) {
    const std::string_view text = kMasterLayout.field_of(record, field);
    if (!numeric_value_in_range(text)) return std::string(text);
  }
  return std::nullopt;
}

void put_master_field(std::vector<std::uint8_t>& file, MasterField field,
                      std::string_view text) {
  kMasterLayout.put(file, 0, field, text);
}

std::optional<std::string> master_data_drive(
    std::span<const std::uint8_t> file) {
  // A file shorter than one record gives no drive at all, where decode_master_record would fill it
  // up with zero bytes and return those as the drive.
  if (file.size() < static_cast<std::size_t>(MasterFile::kRecordLength)) {
    return std::nullopt;
  }
  const std::string_view record(reinterpret_cast<const char*>(file.data()),
                                file.size());
  return std::string(kMasterLayout.field_of(record, MasterField::kDataDrive));
}

// Numbers go through numeric_value with no range check, so a damaged count is not reported here;
// damaged_counts and count_beyond_range do that. Texts are copied out, padding included, because
// the local record ends with the call.
MasterRecord decode_master_record(std::string_view bytes) {
  const std::string record = whole_record(bytes);
  const auto text = [&](MasterField field) {
    return std::string(kMasterLayout.field_of(record, field));
  };
  const auto value = [&](MasterField field) {
    return numeric_value(kMasterLayout.field_of(record, field));
  };
  MasterRecord decoded;
  decoded.account_count = value(MasterField::kAccountCount);
  decoded.auto_journal_count = value(MasterField::kAutoJournalCount);
  decoded.spare_count_3 = value(MasterField::kSpareCount3);
  decoded.spare_count_4 = value(MasterField::kSpareCount4);
  decoded.transaction_count = value(MasterField::kTransactionCount);
  decoded.current_cycle = value(MasterField::kCurrentCycle);
  decoded.password = text(MasterField::kPassword);
  decoded.company_name = text(MasterField::kCompanyName);
  decoded.data_drive = text(MasterField::kDataDrive);
  return decoded;
}

// The reference is to record_ itself, so later reads and writes change what the caller sees
// through it.
const MasterRecord& MasterFile::read() {
  file_.read(1);
  record_ = decode_master_record(bytes_of(file_));
  return record_;
}

// For callers about to count on from what they read: a damaged count stops them before its misread
// value can be written back. Only the first problem is named. The write methods do not make this
// check themselves.
const MasterRecord& MasterFile::read_to_write() {
  read();
  const std::vector<DamagedCount> damaged = damaged_counts(file_.buffer());
  if (!damaged.empty()) {
    throw ErrorStop(StopKind::kBadRecordNumber,
                    std::string(kName) + ": " + damaged.front().problem);
  }
  return record_;
}

// Gives the place in record_ for one of the five counts, to be assigned through. The current cycle
// is refused although it is a number too; write_cycle looks after it.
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
  // Set after the write, so that record_ keeps the old count if the write throws. The parameter
  // hides the method's name, hence this->.
  this->count(field) = count;
}

void MasterFile::keep_backup(Storage& storage) {
  // Opened read-only and only if it exists, so that taking a backup never makes a master file.
  const std::unique_ptr<StoredFile> stored =
      storage.open(kName, OpenOptions{Creation::kMustExist, Access::kReadOnly});
  if (stored == nullptr) {
    return;
  }
  // The master file is one record in one block; a file far longer than that
  // (or a device that never ends) is copied only as far as it matters.
  std::vector<std::uint8_t> bytes(4096);
  // Cut to the bytes actually read, so the backup gets no zero bytes behind a short file.
  bytes.resize(stored->read_at(0, bytes));
  if (counts_anything(bytes)) {
    storage.replace(kBackupName, bytes);
  }
}

// Both counts go into the buffer before the single write, so that no write puts one new count in
// the file beside the other's old value.
void MasterFile::write_counts(Field first, float first_count, Field second,
                              float second_count) {
  file_.assign(first, number_text(first_count));
  file_.assign(second, number_text(second_count));
  file_.write(1);
  count(first) = first_count;
  count(second) = second_count;
}

void MasterFile::write_cycle(int cycle) {
  // Plain digits, without the blank that number text puts in front of a count: cycle 3 is stored
  // as "3".
  file_.assign(kCurrentCycle, std::to_string(cycle));
  file_.write(1);
  record_.current_cycle = static_cast<float>(cycle);
}

void MasterFile::write_details(const std::string& company_name,
                               const std::string& password) {
  file_.assign(kPassword, password);
  file_.assign(kCompanyName, company_name);
  file_.write(1);
  // Decoded from the buffer rather than copied from the arguments, so that record_ holds the texts
  // as stored, fitted to their fields.
  record_ = decode_master_record(bytes_of(file_));
}

// Assigns the counts, cycle, texts and drive alike, so nothing of an earlier record remains and no
// read is needed first.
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
  record_ = decode_master_record(bytes_of(file_));
}

// Looks at the master record without making the file: none when it does not exist. The counts are
// decoded unchecked, as in read().
std::optional<MasterRecord> MasterFile::read_if_present(Storage& storage) {
  std::unique_ptr<StoredFile> stored =
      storage.open(kName, OpenOptions{Creation::kMustExist, Access::kReadOnly});
  if (stored == nullptr) {
    return std::nullopt;
  }
  RecordFile file(std::move(stored), kRecordLength, kLayout);
  file.read(1);
  return decode_master_record(bytes_of(file));
}

}  // namespace tallix
