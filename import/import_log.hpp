#pragma once

#include <string>
#include <string_view>

#include "books/book_file_names.hpp"
#include "books/import_log_lines.hpp"

namespace tallix {

// The digest of one record as the log keeps it: the first 16 hex digits of
// its SHA-256, enough to tell which records a correction changed.
std::string record_digest(std::string_view record_bytes);

}  // namespace tallix
