#include "import/csv_records.hpp"

namespace tallix {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Reads the text one character at a time, counting its lines.
class CsvScanner {
 public:
  CsvScanner(std::string_view text, char separator)
      : text_(text), separator_(separator) {}

  CsvRead read() {
    CsvRead result;
    while (at_ < text_.size()) {
      CsvRecord record;
      record.line = line_;
      if (!read_record(record, result)) return result;
      const bool empty_line =
          record.fields.size() == 1 && record.fields.front().empty();
      if (!empty_line) result.records.push_back(std::move(record));
    }
    return result;
  }

 private:
  // One record up to its line end; false on a fault.
  bool read_record(CsvRecord& record, CsvRead& result) {
    while (true) {
      std::string field;
      if (at_ < text_.size() && text_[at_] == '"') {
        if (!read_quoted(field, result)) return false;
      } else {
        while (at_ < text_.size() && text_[at_] != separator_ &&
               !at_line_end()) {
          field += text_[at_++];
        }
      }
      record.fields.push_back(std::move(field));
      if (at_ < text_.size() && text_[at_] == separator_) {
        ++at_;
        continue;
      }
      skip_line_end();
      return true;
    }
  }

  bool read_quoted(std::string& field, CsvRead& result) {
    const int start = line_;
    ++at_;
    while (true) {
      if (at_ >= text_.size()) {
        result.fault = CsvFault{start, "a quoted field is never closed"};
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
    if (at_ < text_.size() && text_[at_] != separator_ && !at_line_end()) {
      result.fault =
          CsvFault{line_, "text follows the closing quote of a field"};
      return false;
    }
    return true;
  }

  bool at_line_end() const {
    return text_[at_] == '\n' ||
           (text_[at_] == '\r' && at_ + 1 < text_.size() &&
            text_[at_ + 1] == '\n') ||
           (text_[at_] == '\r' && at_ + 1 == text_.size());
  }

  void skip_line_end() {
    if (at_ < text_.size() && text_[at_] == '\r') ++at_;
    if (at_ < text_.size() && text_[at_] == '\n') {
      ++at_;
      ++line_;
    }
  }

  std::string_view text_;
  char separator_ = ',';
  std::size_t at_ = 0;
  int line_ = 1;
};

}  // namespace

CsvRead read_csv(std::string_view text, char separator) {
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    text.remove_prefix(kByteOrderMark.size());
  }
  return CsvScanner(text, separator).read();
}

}  // namespace tallix
