#include "books/account_files.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "common/machine/error_stop.hpp"
#include "common/machine/number_text.hpp"
#include "common/records/data_file_name.hpp"
#include "common/records/master_record.hpp"
#include "common/records/storage.hpp"

namespace tallix {

namespace {

using enum AccountField;

constexpr int kIndexLength = kIndexRecordLength;

RecordFile open_named(Storage& storage, const std::string& name, int length,
                      const std::vector<int>& layout, Access access) {
  return RecordFile(storage.open(name, OpenOptions{Creation::kCreate, access}),
                    length, layout);
}

template <typename Field, std::size_t N>
RecordFile open_file(Storage& storage, std::string_view data_drive,
                     const char* name, const FieldLayout<Field, N>& layout,
                     Access access) {
  return open_named(storage, data_file_name(data_drive, name, storage),
                    layout.record_length(), layout.layout(), access);
}

void write_zero_months(RecordFile& file, int record_number) {
  MonthAmounts zero;
  zero.months.fill("0");
  file.assign_record(encode_record(zero));
  file.write(record_number);
}

}  // namespace

bool chart_is_full(float account_count) {
  return account_count >= static_cast<float>(kMostAccounts);
}

// A count beyond the highest record number runs into it, and the read of
// that record is the error stop "Overflow".
int index_length(float account_count) {
  if (!(account_count >= 1.0F)) {
    return 0;
  }
  const float highest = static_cast<float>(RecordFile::kHighestRecord) + 1.0F;
  return static_cast<int>(std::floor(std::fmin(account_count, highest)));
}

std::string_view account_type(float number) {
  return type_word(account_kind(number));
}

// The files open in the order the program has always opened them.
AccountFiles::AccountFiles(Storage& storage, std::string_view data_drive,
                           Use use)
    : storage_(storage),
      index_name_(data_file_name(data_drive, kIndexFileName, storage)),
      accounts_(open_file(
          storage, data_drive, kAccountFileName, kAccountLayout,
          use == Use::kMaintenance ? Access::kReadWrite : Access::kReadOnly)),
      budgets_(use == Use::kMaintenance
                   ? std::optional<RecordFile>(
                         open_file(storage, data_drive, kBudgetFileName,
                                   kMonthAmountsLayout, Access::kReadWrite))
                   : std::nullopt),
      year_to_date_(use == Use::kMaintenance
                        ? std::optional<RecordFile>(open_file(
                              storage, data_drive, kYearToDateFileName,
                              kMonthAmountsLayout, Access::kReadWrite))
                        : std::nullopt),
      index_(open_named(
          storage, index_name_, kIndexLength, kIndexLayout.layout(),
          use == Use::kMaintenance ? Access::kReadWrite : Access::kReadOnly)) {}

AccountFiles::IndexEntry AccountFiles::read_index(int position) {
  index_.read(position);
  return decode_record<IndexEntry>(index_.record_view());
}

Account AccountFiles::read_account(int record_number) {
  accounts_.read(record_number);
  return decode_record<Account>(accounts_.record_view());
}

namespace {

MonthAmounts read_months(RecordFile& file, int record_number) {
  file.read(record_number);
  return decode_record<MonthAmounts>(file.record_view());
}

}  // namespace

BudgetRecord AccountFiles::read_budget(int record_number) {
  return BudgetRecord{read_months(budgets_.value(), record_number)};
}

YearToDateRecord AccountFiles::read_year_to_date(int record_number) {
  return YearToDateRecord{read_months(year_to_date_.value(), record_number)};
}

Account AccountFiles::read_indexed_account(int position) {
  const IndexEntry entry = read_index(position);
  return read_account(record_number(numeric_value(entry.record_number)));
}

// The keys kept are never -0 or NaN, so equal values have equal bits.
std::size_t AccountFiles::ValueHash::operator()(float value) const {
  return std::bit_cast<std::uint32_t>(value) * std::size_t{0x9E3779B97F4A7C15};
}

int AccountFiles::record_at(int position) {
  int& record = record_at_.at(static_cast<std::size_t>(position - 1));
  if (record == 0) {
    record = record_number(numeric_value(read_index(position).record_number));
  }
  return record;
}

void AccountFiles::forget_index_values() {
  positions_passed_ = 0;
  first_position_.clear();
  record_at_.clear();
}

std::optional<int> AccountFiles::find_position(float number,
                                               float account_count) {
  const int last = index_length(account_count);
  // -0 and 0 are the same value; a NaN equals nothing, not even itself.
  const float key = number == 0.0F ? 0.0F : number;
  if (const auto seen = first_position_.find(key);
      seen != first_position_.end()) {
    // Every position before it has been passed without a match.
    if (seen->second <= last) return seen->second;
    return std::nullopt;
  }
  while (positions_passed_ < last) {
    const int position = positions_passed_ + 1;
    const float value = numeric_value(read_index(position).index_number);
    positions_passed_ = position;
    record_at_.push_back(0);
    if (!std::isnan(value)) {
      first_position_.try_emplace(value == 0.0F ? 0.0F : value, position);
    }
    if (value == number) return position;
  }
  return std::nullopt;
}

std::optional<FoundAccount> AccountFiles::find_account(float number,
                                                       float account_count) {
  const std::optional<int> position = find_position(number, account_count);
  if (!position) return std::nullopt;
  const int record = record_at(*position);
  return FoundAccount{*position, record, read_account(record)};
}

std::optional<std::string_view> AccountFiles::find_account_name(
    float number, float account_count) {
  const std::optional<int> position = find_position(number, account_count);
  if (!position) return std::nullopt;
  accounts_.read(record_at(*position));
  return accounts_.field_view(kName);
}

std::optional<float> AccountFiles::append_account(
    MasterFile& master, float account_count, std::string_view typed_number,
    std::string_view name, std::string_view beginning_balance,
    std::string_view flag) {
  if (chart_is_full(account_count)) {
    return std::nullopt;
  }
  accounts_.assign_record(encode_record(
      Account{std::string(typed_number), std::string(name),
              std::string(beginning_balance), std::string(flag), "0"}));
  const float count = account_count + 1;
  const int n = record_number(count);
  SaveOfWrites save(storage_);
  // Every record of the new account is on the disk before the count that
  // makes it part of the books: a crash in between leaves records beyond the
  // count, which nothing reads and the next new account writes over.
  accounts_.write(n);
  index_.assign_record(
      encode_record(IndexEntry{std::string(typed_number), number_text(count)}));
  index_.write(n);
  forget_index_values();
  write_zero_months(budgets_.value(), n);
  write_zero_months(year_to_date_.value(), n);
  master.write_count(MasterFile::kAccountCount, count);
  save.finish();
  return count;
}

void AccountFiles::rewrite_account(const FoundAccount& found,
                                   std::string_view name,
                                   std::string_view beginning_balance,
                                   std::string_view flag) {
  accounts_.read(found.record_number);
  if (!name.empty()) accounts_.assign(kName, name);
  if (!beginning_balance.empty()) {
    accounts_.assign(kBeginningBalance, beginning_balance);
  }
  if (!flag.empty()) accounts_.assign(kFlag, flag);
  accounts_.write(found.record_number);
}

void AccountFiles::sort_index(float account_count) {
  const int n = std::min(index_length(account_count), kMostAccounts);
  struct Entry {
    float number;
    float record;
  };
  std::vector<Entry> entries;
  entries.reserve(static_cast<std::size_t>(n));
  for (int i = 1; i <= n; ++i) {
    const IndexEntry entry = read_index(i);
    const Entry read{numeric_value(entry.index_number),
                     numeric_value(entry.record_number)};
    // A damaged entry stops the listing here, as reading its account would,
    // before anything is written: a number whose text no longer fits its
    // five characters would be cut into another number.
    record_number(read.record);
    if (number_text(read.number).size() > 5 ||
        number_text(read.record).size() > 5) {
      throw ErrorStop(StopKind::kOverflow);
    }
    entries.push_back(read);
  }
  // Ascending by number, equal numbers keeping their order: the order the
  // exchange of neighbours gives when only a strictly smaller number moves
  // ahead, reached in n log n steps rather than n squared.
  std::stable_sort(
      entries.begin(), entries.end(),
      [](const Entry& a, const Entry& b) { return a.number < b.number; });
  // The sorted index is written whole beside the old one and put in its
  // place at once, so a crash leaves either index, never a mixture that
  // holds an account twice and another not at all. Records beyond the count
  // keep their bytes.
  std::vector<std::uint8_t> bytes = index_.whole_file();
  const std::size_t sorted_end = entries.size() * kIndexLength;
  const std::size_t blocks_end = (sorted_end + RecordFile::kBlockSize - 1) /
                                 RecordFile::kBlockSize *
                                 RecordFile::kBlockSize;
  if (bytes.size() < blocks_end) bytes.resize(blocks_end, 0);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string record = encode_record(IndexEntry{
        number_text(entries[i].number), number_text(entries[i].record)});
    std::copy(record.begin(), record.end(),
              bytes.begin() + static_cast<std::ptrdiff_t>(i * kIndexLength));
  }
  if (entries.empty()) return;
  storage_.replace(index_name_, bytes);
  forget_index_values();
  index_ = open_named(storage_, index_name_, kIndexLength,
                      kIndexLayout.layout(), Access::kReadWrite);
}

}  // namespace tallix
