/*
 * Splits CSV text into records with one cursor, at_, that only moves forward, and line_, which
 * counts the line feeds passed. Each next() call has read_record gather fields up to a line end; a
 * field that opens with a quote goes through read_quoted, which also folds its line ends. The
 * first fault ends the reading for good, and read_csv returns it beside the records read before
 * it. The text is only viewed, so it must outlive the reader.
 */
#include "import/csv_records.hpp"

namespace tallix {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A line end of CR alone (an old Mac file) would make the whole file one
// line.
constexpr const char* kCarriageReturnAlone =
    "a line ends in CR alone: save the file with LF or CR LF line ends";

}  // namespace

CsvReader::CsvReader(std::string_view text, char separator)
    : text_(text), separator_(separator) {
  if (text_.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    text_.remove_prefix(kByteOrderMark.size());
  }
}

bool CsvReader::next(CsvRecord& record) {
  while (at_ < text_.size() && !fault_) {
    record.line = line_;
    record.fields.clear();
    if (!read_record(record)) return false;
    // An empty line reads as one empty field, and so does a line holding only "", so both are
    // passed over; a lone separator gives two fields and is a record.
    const bool empty_line =
        record.fields.size() == 1 && record.fields.front().empty();
    if (!empty_line) return true;
  }
  return false;
}

// One record up to its line end; false on a fault.
bool CsvReader::read_record(CsvRecord& record) {
  while (true) {
    std::string field;
    if (at_ < text_.size() && text_[at_] == '"') {
      if (!read_quoted(field)) return false;
    } else {
      while (at_ < text_.size() && text_[at_] != separator_ && !at_line_end()) {
        if (text_[at_] == '\r') {
          fault_ = CsvFault{line_, kCarriageReturnAlone};
          return false;
        }
        field += text_[at_++];
      }
    }
    record.fields.push_back(std::move(field));
    if (at_ < text_.size() && text_[at_] == separator_) {
      // A separator promises another field, even at the end of the text: "a," gives "a" and an
      // empty field.
      ++at_;
      continue;
    }
    skip_line_end();
    return true;
  }
}

bool CsvReader::read_quoted(std::string& field) {
  // A missing closing quote swallows the rest of the text, so the fault names the line the field
  // opened on, not the last one.
  const int start = line_;
  ++at_;
  while (true) {
    if (at_ >= text_.size()) {
      fault_ = CsvFault{start, "a quoted field is never closed"};
      return false;
    }
    const char c = text_[at_++];
    if (c == '"') {
      if (at_ < text_.size() && text_[at_] == '"') {
        field += '"';
        ++at_;
        continue;
      }
      break;
    }
    if (c == '\n') ++line_;
    field += c;
  }
  if (at_ < text_.size() && text_[at_] == '\r' && !at_line_end()) {
    fault_ = CsvFault{line_, kCarriageReturnAlone};
    return false;
  }
  if (at_ < text_.size() && text_[at_] != separator_ && !at_line_end()) {
    fault_ = CsvFault{line_, "text follows the closing quote of a field"};
    return false;
  }
  field = on_one_line(field);
  return true;
}

// A field over several lines as one line, as hledger reads it: each run of
// line ends and the blanks around them one blank, none at the ends.
std::string CsvReader::on_one_line(const std::string& field) {
  if (field.find_first_of("\r\n") == std::string::npos) return field;
  std::string out;
  std::size_t i = 0;
  while (i < field.size()) {
    std::size_t end = i;
    bool line_end = false;
    while (end < field.size() && (field[end] == ' ' || field[end] == '\t' ||
                                  field[end] == '\r' || field[end] == '\n')) {
      line_end = line_end || field[end] == '\r' || field[end] == '\n';
      ++end;
    }
    if (end == i) {
      out += field[i++];
      continue;
    }
    if (!line_end) {
      // A run with no line end in it keeps its blanks, so two blanks between words stay two.
      out.append(field, i, end - i);
    } else if (i > 0 && end < field.size()) {
      out += ' ';
    }
    i = end;
  }
  return out;
}

// Reads text_[at_] unchecked, so callers test at_ first. A CR counts only before an LF or as the
// very last byte.
bool CsvReader::at_line_end() const {
  return text_[at_] == '\n' ||
         (text_[at_] == '\r' && at_ + 1 < text_.size() &&
          text_[at_ + 1] == '\n') ||
         (text_[at_] == '\r' && at_ + 1 == text_.size());
}

void CsvReader::skip_line_end() {
  if (at_ < text_.size() && text_[at_] == '\r') ++at_;
  if (at_ < text_.size() && text_[at_] == '\n') {
    ++at_;
    ++line_;
  }
}

CsvRead read_csv(std::string_view text, char separator) {
  CsvReader reader(text, separator);
  CsvRead result;
  CsvRecord record;
  while (reader.next(record)) result.records.push_back(record);
  result.fault = reader.fault();
  return result;
}

}  // namespace tallix
