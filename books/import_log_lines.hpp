#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "books/book_file_names.hpp"
#include "books/reconcile_mark_record.hpp"

namespace tallix {

// A side of a transaction on file, as the log names a side it marked.
struct MarkedSide {
  int transaction = 0;
  TransactionSide side = TransactionSide::kPlus;

  friend bool operator==(const MarkedSide&, const MarkedSide&) = default;
};

// One import as IMPORT.LOG records it, one line, tab-separated: the time
// (ISO 8601), the CSV's path, its SHA-256, the transaction count before and
// after, the SHA-256 of the records written, and the record digest of each
// of them, comma-separated (lines of the first imports have no such field),
// and then the sides of rows already on file that the import cleared where
// they held no mark before, comma-separated as transaction and side ("12+",
// "40-"; lines of imports before the marks have no such field, and a line
// with sides but no records holds an empty field of digests). An undo
// appends "undo" and the number of the line it undid.
//
// The line is on the disk before the count that stores the records: the
// count is the commit point, so a line whose count never came is an import
// that did not happen.
struct ImportLogEntry {
  std::string time;
  std::string csv_path;
  std::string csv_sha256;
  int count_before = 0;
  int count_after = 0;
  std::string records_sha256;
  std::vector<std::string> record_digests;  // one per record; may be none
  // The sides on file the import cleared that held no mark before it.
  std::vector<MarkedSide> marked;
};

// (Its name, kImportLogName, stands with the others in book_file_names.hpp.)
// A log larger than this is not one of imports.
inline constexpr std::size_t kMostImportLogBytes = 256U * 1024U * 1024U;

// The line of an import, its line end included. A tab or line end in the
// path becomes "?", so the line keeps its fields.
std::string import_log_line(const ImportLogEntry& entry);
std::string undo_log_line(int line_number);

// The last import of the log that no undo line names, and its line number
// (from 1); none when there is none. Lines of no known form are passed over.
struct LoggedImport {
  int line_number = 0;
  ImportLogEntry entry;
};
std::optional<LoggedImport> last_import_not_undone(std::string_view log);

// Whether an import never reached the books that hold `count` transactions:
// its count never came, the books' count standing where the import found
// it (or an undo of it that was cut short had written the count back).
bool never_stored(const ImportLogEntry& entry, int count);

}  // namespace tallix
