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

// Reads CSV text one record at a time, as RFC 4180 has it (see read_csv).
class CsvReader {
 public:
  CsvReader(std::string_view text, char separator);
  // The next record into `record`; false at the end of the text, or at a
  // fault (then fault() tells it).
  bool next(CsvRecord& record);
  const std::optional<CsvFault>& fault() const { return fault_; }

 private:
  bool read_record(CsvRecord& record);
  bool read_quoted(std::string& field);
  static std::string on_one_line(const std::string& field);
  bool at_line_end() const;
  void skip_line_end();

  std::string_view text_;
  char separator_ = ',';
  std::size_t at_ = 0;
  int line_ = 1;
  std::optional<CsvFault> fault_;
};

// Reads CSV text as RFC 4180 has it: fields split by `separator`, a field in
// double quotes may hold the separator, line ends and "" for one quote (its
// line ends, with the blanks around them, each become one blank, none at
// its ends); records end at LF or CR LF, and a CR alone outside quotes is
// a fault. A UTF-8 byte order mark at the start is
// dropped, and empty lines hold no record.
CsvRead read_csv(std::string_view text, char separator);

}  // namespace tallix
