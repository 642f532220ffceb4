#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tallix {

class StoredFile;

// One version of a record as the audit log tells it: who wrote it, when,
// and its bytes before and after (empty: not on file).
struct RecordVersion {
  enum class Change {
    kAsFound,   // the record as the log found it when it began
    kEntered,   // a record new on file
    kChanged,   // a record written over
    kReplaced,  // its file replaced whole (a sort, a close)
    kRemoved,   // its file replaced by a shorter one, or removed
  };
  Change change = Change::kChanged;
  std::string time;
  std::string program;
  std::string user;
  int record = 0;
  std::vector<std::uint8_t> old_bytes;
  std::vector<std::uint8_t> new_bytes;
};

// Every version of transaction `number` (record `number` of the journal).
std::vector<RecordVersion> transaction_versions(StoredFile& log, int number);

// Every version of the account records that hold account `number` (its
// digits; blanks and leading zeros aside).
std::vector<RecordVersion> account_versions(StoredFile& log,
                                            std::string_view number);

// The name of a change as the history says it: "entered".
std::string_view change_name(RecordVersion::Change change);

}  // namespace tallix
