#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallix {

// One record of a CSV file: its fields, unquoted, and the line it starts on
// (a quoted field may run over several lines).
struct CsvRecord {
  int line = 0;
  std::vector<std::string> fields;
};

// Why a CSV file cannot be read: a quoted field that never ends, or a quote
// inside a field that was not quoted from its start.
struct CsvFault {
  int line = 0;
  std::string why;
};

struct CsvRead {
  std::vector<CsvRecord> records;
  std::optional<CsvFault> fault;
};

// Reads CSV text as RFC 4180 has it: fields split by `separator`, a field in
// double quotes may hold the separator, line ends and "" for one quote;
// records end at LF or CR LF. A UTF-8 byte order mark at the start is
// dropped, and empty lines hold no record.
CsvRead read_csv(std::string_view text, char separator);

}  // namespace tallix
