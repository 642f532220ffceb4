#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallix {

class Storage;

// Which names of the books' folder the audit log follows: the files of the
// books (`book_files`) on any data drive, the log itself apart.
class AuditedFiles {
 public:
  explicit AuditedFiles(const Storage& storage);

  // The record length of a file the log follows, by its name as the
  // programs give it ("B/TLtran.DAT": 51); 0 for one it logs whole (a file
  // of the books of no known layout); none for a name it does not follow.
  std::optional<int> record_length(std::string_view name) const;

  // The name as a key that tells files apart as the disk does: upper case.
  static std::string key(std::string_view name);

 private:
  std::vector<std::string> base_keys_;
};

}  // namespace tallix
