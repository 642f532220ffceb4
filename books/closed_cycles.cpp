/*
 * Keeps how far the books' year is closed as a single number in a file of one record, and answers
 * from it which cycles are closed and which the import may use. A missing record and one whose
 * bytes do not decode both give an empty value; no cycle then counts as closed, and the import is
 * held to the current cycle instead.
 */
#include "books/closed_cycles.hpp"

#include <cmath>

#include "books/closed_cycles_record.hpp"
#include "books/single_record_file.hpp"
#include "common/machine/number_text.hpp"
#include "common/records/data_file_name.hpp"
#include "common/records/field_text.hpp"

namespace tallix {

namespace {

// The whole part of a stored cycle as text: 2.5 is "2". Through the number
// text, since a stored cycle may be far outside any int.
std::string whole_text(float cycle) {
  const std::string text = number_text(std::floor(cycle));
  // A blank at the front of the number text is dropped, or the refusal would show two spaces after
  // "Cycle".
  return text.front() == ' ' ? text.substr(1) : text;
}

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
  // The highest value, 12, takes two characters, so longer text such as "003" is refused before it
  // is parsed.
  if (text.size() > 2) return std::nullopt;
  return typed_cycle_number(text);
}

// With cycles closed through 3, 3.9 has the whole part 3 and is closed, while 4.0 is not.
bool ClosedCycles::closed(float cycle) const {
  // Compared as floats: a stored cycle may be far outside any int.
  return through && std::floor(cycle) <= static_cast<float>(*through);
}

bool ClosedCycles::closed(Cycle cycle) const {
  return through && cycle.number() <= *through;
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
  return "** Cycle " + whole_text(cycle) +
         " is closed: reopen it in Periods, or correct it with an entry in "
         "cycle " +
         whole_text(current_cycle) + " **";
}

bool open_to_import(const ClosedCycles& closed, float current_cycle,
                    float cycle) {
  if (closed.through) return !closed.closed(cycle);
  // Without the record the cycles are compared as they stand, fractions included: when the current
  // cycle is 4, 4.5 is open and 3.5 is not.
  return cycle >= current_cycle;
}

}  // namespace tallix
