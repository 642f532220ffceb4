#include "books/equity_range.hpp"

#include <memory>

#include "common/machine/number_text.hpp"
#include "common/machine/whole_number.hpp"
#include "common/records/data_file_name.hpp"
#include "common/records/field_text.hpp"
#include "common/records/record_file.hpp"
#include "common/records/storage.hpp"

namespace tallix {

std::string encode_equity_range(const EquityRange& range) {
  std::string text = range.first_account
                         ? number_text(static_cast<float>(*range.first_account))
                         : std::string();
  text.resize(static_cast<std::size_t>(kEquityRangeRecordLength), ' ');
  return text;
}

std::optional<EquityRange> decode_equity_range(std::string_view record) {
  if (record.size() < static_cast<std::size_t>(kEquityRangeRecordLength)) {
    return std::nullopt;
  }
  return equity_range_of(
      kEquityRangeLayout.field_of(record, EquityRangeField::kFirstAccount));
}

std::optional<EquityRange> equity_range_of(std::string_view text) {
  const std::string_view digits = trimmed_field(text);
  if (digits.empty()) return EquityRange{};
  if (digits.size() > 4) return std::nullopt;
  const std::optional<int> first = whole_number(digits);
  if (!first || *first < kFirstEquityNumber || *first > kLastEquityNumber) {
    return std::nullopt;
  }
  return EquityRange{*first};
}

std::string equity_range_file(std::string_view data_drive,
                              const Storage& storage) {
  return data_file_name(data_drive, kEquityRangeFileName, storage);
}

std::optional<EquityRange> read_equity_range(Storage& storage,
                                             std::string_view data_drive) {
  const std::unique_ptr<WholeFile> file =
      storage.read_whole(equity_range_file(data_drive, storage),
                         static_cast<std::size_t>(kEquityRangeRecordLength));
  if (file == nullptr) return EquityRange{};
  const std::span<const std::uint8_t> bytes = file->bytes();
  return decode_equity_range(std::string_view(
      reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void write_equity_range(Storage& storage, std::string_view data_drive,
                        const EquityRange& range) {
  RecordFile file(
      storage.open(equity_range_file(data_drive, storage), OpenOptions{}),
      kEquityRangeRecordLength, kEquityRangeLayout.layout());
  file.assign(EquityRangeField::kFirstAccount, encode_equity_range(range));
  file.write(1);
}

}  // namespace tallix
