/*
 * Writes the lines of the import log and finds the last import in it that has not been undone. A
 * line has six fields, then the digests as a seventh and the marked sides as an eighth where there
 * are any, and the reader tells the forms apart by the number of fields. An undo is a line of its
 * own that names its import by line number, so the log must only grow at its end for those numbers
 * to hold.
 */
#include "books/import_log_lines.hpp"

#include <set>

#include "common/machine/whole_number.hpp"

namespace tallix {

namespace {

// Keeps empty fields, as a field's meaning hangs on its position: two tabs in a row give an empty
// field between them, and an empty line gives one empty field.
std::vector<std::string_view> split_tabs(std::string_view line) {
  std::vector<std::string_view> fields;
  while (true) {
    const std::size_t tab = line.find('\t');
    fields.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return fields;
    line.remove_prefix(tab + 1);
  }
}

// Unlike split_tabs, an empty text gives no parts at all, so an empty field of digests reads as no
// digests and not as one empty digest.
std::vector<std::string_view> split_commas(std::string_view text) {
  std::vector<std::string_view> parts;
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    parts.push_back(text.substr(0, comma));
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return parts;
}

std::string side_text(const MarkedSide& side) {
  return std::to_string(side.transaction) +
         (side.side == TransactionSide::kPlus ? '+' : '-');
}

// "12+" or "40-"; none for anything else.
std::optional<MarkedSide> side_of(std::string_view text) {
  if (text.size() < 2) return std::nullopt;
  const char sign = text.back();
  if (sign != '+' && sign != '-') return std::nullopt;
  const std::optional<int> number =
      whole_number(text.substr(0, text.size() - 1));
  // Transactions count from 1, so "0+" names no side.
  if (!number || *number < 1) return std::nullopt;
  return MarkedSide{
      *number, sign == '+' ? TransactionSide::kPlus : TransactionSide::kMinus};
}

}  // namespace

std::string import_log_line(const ImportLogEntry& entry) {
  std::string path = entry.csv_path;
  for (char& c : path) {
    if (c == '\t' || c == '\n' || c == '\r') c = '?';
  }
  std::string line = entry.time + '\t' + path + '\t' + entry.csv_sha256 + '\t' +
                     std::to_string(entry.count_before) + '\t' +
                     std::to_string(entry.count_after) + '\t' +
                     entry.records_sha256;
  // Sides alone also bring this tab, because the reader looks for them in the eighth field.
  if (!entry.record_digests.empty() || !entry.marked.empty()) {
    line += '\t';
    for (std::size_t i = 0; i < entry.record_digests.size(); ++i) {
      if (i > 0) line += ',';
      line += entry.record_digests[i];
    }
  }
  if (!entry.marked.empty()) {
    line += '\t';
    for (std::size_t i = 0; i < entry.marked.size(); ++i) {
      if (i > 0) line += ',';
      line += side_text(entry.marked[i]);
    }
  }
  return line + '\n';
}

std::string undo_log_line(int line_number) {
  return "undo\t" + std::to_string(line_number) + '\n';
}

std::optional<LoggedImport> last_import_not_undone(std::string_view log) {
  std::vector<LoggedImport> imports;
  std::set<int> undone;
  int number = 0;
  while (!log.empty()) {
    const std::size_t end = log.find('\n');
    const std::string_view line = log.substr(0, end);
    log = end == std::string_view::npos ? std::string_view()
                                        : log.substr(end + 1);
    // Counted before any line is passed over, so that unreadable lines and undo lines keep their
    // numbers too.
    ++number;
    const std::vector<std::string_view> fields = split_tabs(line);
    if (fields.size() == 2 && fields[0] == "undo") {
      if (const std::optional<int> undid = whole_number(fields[1])) {
        undone.insert(*undid);
      }
      continue;
    }
    if (fields.size() < 6 || fields.size() > 8) continue;
    const std::optional<int> before = whole_number(fields[3]);
    const std::optional<int> after = whole_number(fields[4]);
    // An after below the before would make the number of records, taken further down, negative.
    if (!before || !after || *after < *before) continue;
    ImportLogEntry entry{std::string(fields[0]),
                         std::string(fields[1]),
                         std::string(fields[2]),
                         *before,
                         *after,
                         std::string(fields[5]),
                         {},
                         {}};
    if (fields.size() == 8) {
      bool sides_read = true;
      for (std::string_view text : split_commas(fields[7])) {
        const std::optional<MarkedSide> side = side_of(text);
        if (!side) sides_read = false;
        if (side) entry.marked.push_back(*side);
      }
      // A line whose sides cannot all be read is of no known form.
      if (!sides_read) continue;
    }
    if (fields.size() >= 7) {
      for (std::string_view digest : split_commas(fields[6])) {
        entry.record_digests.emplace_back(digest);
      }
      // Digests that do not match the count are no help: the whole range
      // is then compared by its one hash.
      if (entry.record_digests.size() !=
          static_cast<std::size_t>(*after - *before)) {
        entry.record_digests.clear();
      }
    }
    imports.push_back(LoggedImport{number, std::move(entry)});
  }
  // Newest first, so the first one not undone is the answer.
  for (auto it = imports.rbegin(); it != imports.rend(); ++it) {
    if (!undone.contains(it->line_number)) return *it;
  }
  return std::nullopt;
}

// An import that added no records gives false, since its two counts are equal and the books' count
// can't tell whether it came through.
bool never_stored(const ImportLogEntry& entry, int count) {
  return count == entry.count_before && entry.count_after > entry.count_before;
}

}  // namespace tallix
