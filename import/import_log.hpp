#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "books/book_file_names.hpp"

namespace tallix {

// One import as IMPORT.LOG records it, one line, tab-separated: the time
// (ISO 8601), the CSV's path, its SHA-256, the transaction count before and
// after, and the SHA-256 of the records written. An undo appends "undo" and
// the number of the line it undid.
struct ImportLogEntry {
  std::string time;
  std::string csv_path;
  std::string csv_sha256;
  int count_before = 0;
  int count_after = 0;
  std::string records_sha256;
};

// The line of an import, its line end included. A tab or line end in the
// path becomes "?", so the line keeps its six fields.
std::string import_log_line(const ImportLogEntry& entry);
std::string undo_log_line(int line_number);

// The last import of the log that no undo line names, and its line number
// (from 1); none when there is none. Lines of no known form are passed over.
struct LoggedImport {
  int line_number = 0;
  ImportLogEntry entry;
};
std::optional<LoggedImport> last_import_not_undone(std::string_view log);

}  // namespace tallix
