/*
 * Splits CSV text into records in one pass, with one position and one line count shared by all the
 * steps. next has read_record gather fields, plain or through read_quoted, up to a line end. The
 * first fault stops the reader for good, and read_csv then returns it with the records read before
 * it. The reader holds only a view, so the text must outlive it.
 */
#include "import/csv_records.hpp"

namespace tallix {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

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
    // An empty line comes back as one empty field; a line of a lone separator gives two and is
    // kept.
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
        field += text_[at_++];
      }
    }
    record.fields.push_back(std::move(field));
    // A separator always leads to another field, so "a," gives "a" and an empty one.
    if (at_ < text_.size() && text_[at_] == separator_) {
      ++at_;
      continue;
    }
    skip_line_end();
    return true;
  }
}

bool CsvReader::read_quoted(std::string& field) {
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
    // Line ends inside quotes stay in the field but still count, so later records carry their
    // right line.
    if (c == '\n') ++line_;
    field += c;
  }
  if (at_ < text_.size() && text_[at_] != separator_ && !at_line_end()) {
    fault_ = CsvFault{line_, "text follows the closing quote of a field"};
    return false;
  }
  return true;
}

// Reads text_[at_] unchecked: callers first make sure at_ is within the text. A lone carriage
// return in mid-text is part of the field.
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
