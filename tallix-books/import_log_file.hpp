#pragma once

#include <optional>
#include <string>

namespace tallix {

class Storage;

// IMPORT.LOG in the books' folder, used only as a regular file of the
// user's own reached through no link: in a folder others may write, a link
// there would send the log line into another file, a FIFO would hang the
// import holding the books.

// Why the log cannot be used as it stands ("IMPORT.LOG is a link"); empty
// when it can, or when there is none yet.
std::string import_log_refusal(const Storage& storage);

// The log's text; none when there is no log.
std::optional<std::string> read_import_log(Storage& storage);

// Adds one line at the end of the log, creating it owner-only, and makes it
// reach the disk. A log that is no regular file of the user's is the error
// stop "Bad file name", naming it, and nothing is added.
void append_to_import_log(Storage& storage, const std::string& line);

}  // namespace tallix
