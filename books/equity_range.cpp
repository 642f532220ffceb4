/*
 * Converts the equity range between its fixed-length record and an EquityRange, and reads and
 * writes that record on the data drive. Reading runs from the file through decode_equity_range to
 * equity_range_of, which takes text from any other source as well. An EquityRange without a first
 * account and a nullopt are different answers, and callers must keep them apart.
 */
#include "books/equity_range.hpp"

#include "books/single_record_file.hpp"
#include "common/machine/number_text.hpp"
#include "common/machine/whole_number.hpp"
#include "common/records/data_file_name.hpp"
#include "common/records/field_text.hpp"

namespace tallix {

std::string encode_equity_range(const EquityRange& range) {
  std::string text = range.first_account
                         ? number_text(static_cast<float>(*range.first_account))
                         : std::string();
  // Pads with blanks up to the record length; an empty range becomes all blanks, which decoding
  // reads back as no range.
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
  // The length is tested before the value, so "01001" is refused although it would read as 1001.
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
  const std::optional<std::string> record =
      read_single_record(storage, equity_range_file(data_drive, storage),
                         kEquityRangeRecordLength);
  // No record gives an empty range and not nullopt, so it isn't taken for damage.
  if (!record) return EquityRange{};
  return decode_equity_range(*record);
}

void write_equity_range(Storage& storage, std::string_view data_drive,
                        const EquityRange& range) {
  write_single_record(storage, equity_range_file(data_drive, storage),
                      encode_equity_range(range));
}

}  // namespace tallix
