#include "books/closed_cycles.hpp"

#include <cmath>

#include "books/closed_cycles_record.hpp"
#include "books/single_record_file.hpp"
#include "common/machine/number_text.hpp"
#include "common/machine/whole_number.hpp"
#include "common/records/data_file_name.hpp"
#include "common/records/field_text.hpp"

namespace tallix {

namespace {

constexpr int kCycles = 12;

int whole(float cycle) { return static_cast<int>(std::floor(cycle)); }

}  // namespace

std::string encode_closed_cycles(int closed_through) {
  std::string text = number_text(static_cast<float>(closed_through));
  text.resize(static_cast<std::size_t>(kClosedCyclesRecordLength), ' ');
  return text;
}

std::optional<int> decode_closed_cycles(std::string_view record) {
  if (record.size() < static_cast<std::size_t>(kClosedCyclesRecordLength)) {
    return std::nullopt;
  }
  const std::string_view text = trimmed_field(
      kClosedCyclesLayout.field_of(record, ClosedCyclesField::kClosedThrough));
  if (text.size() > 2) return std::nullopt;
  const std::optional<int> through = whole_number(text);
  if (!through || *through > kCycles) return std::nullopt;
  return through;
}

bool ClosedCycles::closed(float cycle) const {
  return through && whole(cycle) <= *through;
}

std::string closed_cycles_file(std::string_view data_drive,
                               const Storage& storage) {
  return data_file_name(data_drive, kClosedCyclesFileName, storage);
}

ClosedCycles read_closed_cycles(Storage& storage, std::string_view data_drive) {
  const std::optional<std::string> record =
      read_single_record(storage, closed_cycles_file(data_drive, storage),
                         kClosedCyclesRecordLength);
  if (!record) return ClosedCycles{};
  return ClosedCycles{decode_closed_cycles(*record)};
}

void write_closed_cycles(Storage& storage, std::string_view data_drive,
                         int through) {
  write_single_record(storage, closed_cycles_file(data_drive, storage),
                      encode_closed_cycles(through));
}

std::string closed_cycle_refusal(float cycle, float current_cycle) {
  return "** Cycle " + std::to_string(whole(cycle)) +
         " is closed: reopen it in Periods, or correct it with an entry in "
         "cycle " +
         std::to_string(whole(current_cycle)) + " **";
}

bool open_to_import(const ClosedCycles& closed, float current_cycle,
                    float cycle) {
  if (closed.through) return !closed.closed(cycle);
  return cycle >= current_cycle;
}

}  // namespace tallix
