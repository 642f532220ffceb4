#pragma once

#include <optional>
#include <string>
#include <vector>

#include "import/import_log.hpp"

namespace tallix {

// What an undo of a logged import finds in the books as they stand.
struct UndoFinding {
  enum class Kind {
    kUndoable,
    kNeverStored,   // the count stands where it was before the import
    kStoredSince,   // the count is not the one the import left
    kClosedSince,   // a cycle it stored into is closed now
    kChangedSince,  // some of its records differ from what it stored
  };
  Kind kind = Kind::kUndoable;
  int closed_cycle = 0;      // kClosedSince: the first such cycle
  std::vector<int> changed;  // kChangedSince: their numbers, ascending
};

// The import's records as they stand now, numbers count_before + 1 on, each
// with its bytes and its cycle when that is a whole number.
struct RecordNow {
  std::string bytes;
  std::optional<int> cycle;
};

// `count` is the books' transaction count, `current_cycle` the master's
// (a cycle below it is closed); `records` holds the import's range when
// the count is the one it left.
UndoFinding find_undo(const ImportLogEntry& entry, int count, int current_cycle,
                      const std::vector<RecordNow>& records);

// Numbers as a list a reader takes in: "4", "4 and 9", "4, 6 to 8 and 12".
std::string numbers_text(const std::vector<int>& numbers);

}  // namespace tallix
