#include "import/import_undo.hpp"

#include <algorithm>

#include "common/files/sha256.hpp"

namespace tallix {

UndoFinding find_undo(const ImportLogEntry& entry, int count, int current_cycle,
                      const std::vector<RecordNow>& records) {
  UndoFinding finding;
  // The log line is written before the count: a count that never moved
  // from where the import found it means the import never reached the
  // books (or an undo of it had written the count back when it stopped).
  if (never_stored(entry, count)) {
    finding.kind = UndoFinding::Kind::kNeverStored;
    return finding;
  }
  if (count != entry.count_after ||
      records.size() !=
          static_cast<std::size_t>(entry.count_after - entry.count_before)) {
    finding.kind = UndoFinding::Kind::kStoredSince;
    return finding;
  }
  // Taking rows out of a closed month would leave its closed figures
  // (and the year to date carried from them) wrong.
  std::optional<int> closed;
  for (const RecordNow& record : records) {
    if (record.cycle && *record.cycle < current_cycle &&
        (!closed || *record.cycle < *closed)) {
      closed = record.cycle;
    }
  }
  if (closed) {
    finding.kind = UndoFinding::Kind::kClosedSince;
    finding.closed_cycle = *closed;
    return finding;
  }
  if (!entry.record_digests.empty()) {
    for (std::size_t i = 0; i < records.size(); ++i) {
      if (record_digest(records[i].bytes) != entry.record_digests[i]) {
        finding.changed.push_back(entry.count_before + 1 + static_cast<int>(i));
      }
    }
  } else {
    // A line of the first imports holds one hash of them all: the range
    // is all it can name.
    Sha256 hash;
    for (const RecordNow& record : records) hash.add(record.bytes);
    if (hash.hex_digest() != entry.records_sha256) {
      for (int number = entry.count_before + 1; number <= entry.count_after;
           ++number) {
        finding.changed.push_back(number);
      }
    }
  }
  if (!finding.changed.empty()) finding.kind = UndoFinding::Kind::kChangedSince;
  return finding;
}

std::string numbers_text(const std::vector<int>& numbers) {
  std::vector<std::string> runs;
  for (std::size_t i = 0; i < numbers.size();) {
    std::size_t last = i;
    while (last + 1 < numbers.size() &&
           numbers[last + 1] == numbers[last] + 1) {
      ++last;
    }
    std::string run = std::to_string(numbers[i]);
    if (last > i) run += " to " + std::to_string(numbers[last]);
    runs.push_back(run);
    i = last + 1;
  }
  std::string text;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (i > 0) text += i + 1 == runs.size() ? " and " : ", ";
    text += runs[i];
  }
  return text;
}

}  // namespace tallix
