#include "books/year_end.hpp"

#include <algorithm>
#include <cctype>
#include <limits>
#include <memory>
#include <span>

#include "books/audit_entry.hpp"
#include "books/bank_statement_record.hpp"
#include "books/books_generation.hpp"
#include "books/brought_forward_record.hpp"
#include "books/closed_cycles_record.hpp"
#include "books/closed_year.hpp"
#include "books/equity_range_record.hpp"
#include "books/reconcile_mark_record.hpp"
#include "books/year_end_standing.hpp"
#include "common/machine/error_stop.hpp"
#include "common/records/data_file_name.hpp"
#include "common/records/master_record.hpp"
#include "common/records/storage.hpp"

namespace tallix {

std::string closed_year_folder(int year) {
  return std::string(kClosedYearPrefix) + std::to_string(year);
}

std::string closed_year_in_making(int year) {
  return closed_year_folder(year) + ".new";
}

std::string new_year_in_making(int year) {
  return closed_year_folder(year) + ".next";
}

std::string marker_text(const ClosingMarker& marker) {
  // The last line ends in a newline as well, because read_marker_text counts only lines that are
  // ended.
  return std::to_string(marker.year) + "\n" + marker.data_drive + "\n" +
         marker.retained_account + "\n";
}

std::optional<ClosingMarker> read_marker_text(std::string_view text) {
  std::vector<std::string> lines;
  std::string line;
  for (const char c : text) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  // Text cut before its third newline gives fewer than three lines and is refused; lines beyond
  // the third are ignored.
  if (lines.size() < 3 || lines[0].size() != 4 || lines[1].size() != 2) {
    return std::nullopt;
  }
  int year = 0;
  for (const char c : lines[0]) {
    if (c < '0' || c > '9') return std::nullopt;
    year = year * 10 + (c - '0');
  }
  return ClosingMarker{year, lines[1], lines[2]};
}

std::optional<std::vector<std::uint8_t>> file_bytes_of(
    Storage& storage, const std::string& name) {
  const std::unique_ptr<WholeFile> whole =
      storage.read_whole(name, std::numeric_limits<std::size_t>::max());
  if (whole == nullptr) return std::nullopt;
  const std::span<const std::uint8_t> bytes = whole->bytes();
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

namespace {

// The marker's text; none when there is no marker.
std::optional<std::string> marker_read(Storage& storage, const char* name) {
  const std::unique_ptr<WholeFile> whole =
      storage.read_small_file(name, kMarkerMost);
  if (whole == nullptr) return std::nullopt;
  const std::span<const std::uint8_t> bytes = whole->bytes();
  return std::string(bytes.begin(), bytes.end());
}

// Before a close or reopen goes on with a folder, it is the user's own
// throughout: one that another user put in its place since the writer
// looked is never used.
void stop_unless_users_own(const Storage& storage, const std::string& name) {
  if (const std::optional<StrangeName> odd = strange_in(storage, name)) {
    throw ErrorStop(StopKind::kWriteProtect, odd->line);
  }
}

}  // namespace

std::optional<ClosingMarker> unfinished_close(Storage& storage) {
  const std::optional<std::string> text = marker_read(storage, kClosingMarker);
  if (!text) return std::nullopt;
  if (const std::optional<ClosingMarker> marker = read_marker_text(*text)) {
    return marker;
  }
  // A marker cut short by a crash while it was written cannot be: it is
  // written whole. Anything else in its place still means a close began.
  return ClosingMarker{};
}

std::vector<std::string> new_year_files(std::string_view data_drive,
                                        const Storage& storage) {
  return {data_file_name(data_drive, kAccountFileName, storage),
          data_file_name(data_drive, kYearToDateFileName, storage),
          data_file_name(data_drive, kBroughtForwardFileName, storage),
          data_file_name(data_drive, kClosedCyclesFileName, storage),
          MasterFile::kName};
}

void write_year_end_close(Storage& storage, YearClose close,
                          const ClosingMarker& marker) {
  const std::string archive = closed_year_in_making(marker.year);
  const std::string next = new_year_in_making(marker.year);
  storage.remove(archive);
  storage.remove(next);
  const auto place = [&](const std::string& folder, const std::string& name,
                         std::span<const std::uint8_t> bytes) {
    const std::size_t slash = name.rfind('/');
    if (slash != std::string::npos) {
      storage.make_folder(folder + "/" + name.substr(0, slash));
    }
    storage.replace(folder + "/" + name, bytes);
  };
  storage.make_new_folder(archive);
  for (const std::string& name : close.copied) {
    // Each file goes to the closed year in parts as it is read (the audit
    // log among them is the largest file of the books).
    const std::size_t slash = name.rfind('/');
    if (slash != std::string::npos) {
      storage.make_folder(archive + "/" + name.substr(0, slash));
    }
    storage.replace_as_made(
        archive + "/" + name, [&](const Storage::PutBytes& put) {
          const std::unique_ptr<StoredFile> file = storage.open(
              name, OpenOptions{Creation::kMustExist, Access::kReadOnly});
          if (file == nullptr) return;
          read_in_parts(
              *file, std::numeric_limits<std::size_t>::max(),
              [&put](std::size_t, std::span<const std::uint8_t> part) {
                put(part);
              });
        });
    storage.make_read_only(archive + "/" + name);
  }
  place(archive, close.year_to_date.name, close.year_to_date.bytes);
  storage.make_read_only(archive + "/" + close.year_to_date.name);
  mark_closed_year(storage, archive, marker.year);
  storage.make_new_folder(next);
  for (const YearClose::File& file : close.new_year) {
    place(next, file.name, file.bytes);
  }
  close = YearClose{};
  const std::string text = marker_text(marker);
  storage.replace(kClosingMarker,
                  std::vector<std::uint8_t>(text.begin(), text.end()));
  finish_year_end_close(storage, marker);
}

void finish_year_end_close(Storage& storage, const ClosingMarker& marker) {
  const std::string closed = closed_year_folder(marker.year);
  const std::string in_making = closed_year_in_making(marker.year);
  const std::string next = new_year_in_making(marker.year);
  for (const std::string& folder : {closed, in_making, next}) {
    stop_unless_users_own(storage, folder);
  }
  advance_books_generation(storage);
  if (!storage.folder_exists(closed) && storage.folder_exists(in_making)) {
    storage.rename(in_making, closed);
  }
  if (storage.folder_exists(closed) && storage.folder_exists(next)) {
    // The closed year took its logs along. The new year's audit log begins
    // with its next write, chained to the last entry of the closed year's;
    // its first import begins a log of imports of its own, so that an undo
    // and the check never look at the closed year's imports.
    if (storage.exists(kAuditLogName)) storage.remove(kAuditLogName);
    if (storage.exists(closed + "/" + kImportLogName)) {
      storage.remove(kImportLogName);
    }
    for (const std::string& name : new_year_files(marker.data_drive, storage)) {
      if (const std::unique_ptr<WholeFile> whole = storage.read_whole(
              next + "/" + name, std::numeric_limits<std::size_t>::max())) {
        storage.replace(name, whole->bytes());
      }
    }
    storage.replace(
        data_file_name(marker.data_drive, kJournalFileName, storage), {});
    // The marks belong to the closed year's transactions; the statements
    // stay, so that each account's next one starts from its last.
    const std::string marks =
        data_file_name(marker.data_drive, kReconcileMarkFileName, storage);
    if (storage.exists(marks)) storage.replace(marks, {});
  }
  advance_books_generation(storage);
  storage.remove(kClosingMarker);
  storage.remove(next);
}

std::vector<std::string> book_files(std::string_view data_drive,
                                    const Storage& storage) {
  std::vector<std::string> names;
  for (const char* file : kDataFileNames) {
    names.push_back(data_file_name(data_drive, file, storage));
  }
  names.emplace_back(kAuditLogName);
  names.emplace_back(MasterFile::kName);
  return names;
}

std::vector<std::string> logs_to_archive(const Storage& storage) {
  std::vector<std::string> logs;
  for (const char* log : kLogsOfTheYear) {
    const std::optional<Standing> standing = storage.standing(log);
    if (standing && refused_own_file(log, *standing).empty()) {
      logs.emplace_back(log);
    }
  }
  return logs;
}

namespace {

// The files a year closed before them may not hold: the reconciliation's,
// the record of closed cycles and the equity range. A reopen removes the new
// year's; any other file missing from the closed year (the audit log among
// them) stays.
bool files_of_a_later_year(std::string_view name) {
  const auto ends_with = [name](std::string_view file) {
    if (name.size() < file.size()) return false;
    const std::string_view tail = name.substr(name.size() - file.size());
    for (std::size_t i = 0; i < tail.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(tail[i])) !=
          std::tolower(static_cast<unsigned char>(file[i]))) {
        return false;
      }
    }
    return true;
  };
  return ends_with(kReconcileMarkFileName) ||
         ends_with(kBankStatementFileName) ||
         ends_with(kBroughtForwardFileName) ||
         ends_with(kClosedCyclesFileName) || ends_with(kEquityRangeFileName);
}

// The listing's name as its stem and its extension: "LPT1" ".PRN".
std::string listing_stem() {
  const std::string_view name = kListingFileName;
  return std::string(name.substr(0, name.rfind('.')));
}
std::string listing_extension() {
  const std::string_view name = kListingFileName;
  return std::string(name.substr(name.rfind('.')));
}

// The name a file or folder of the closed year is kept under beside the
// books: stem and extension ("LPT1-1987" ".PRN"), or the first of
// LPT1-1987-2.PRN, LPT1-1987-3.PRN, ... that is free.
std::string free_name_for(const Storage& storage, const std::string& stem,
                          const std::string& extension) {
  std::string name = stem + extension;
  for (int n = 2; storage.standing(name); ++n) {
    name = stem + "-" + std::to_string(n) + extension;
  }
  return name;
}

// Step 3 of a reopen: what the user made inside the closed year, which the
// books do not hold, is renamed out of it before it goes.
void keep_made_inside(Storage& storage, const std::string& closed, int year) {
  const std::string years = std::to_string(year);
  for (const std::string& name : storage.names_in(closed)) {
    const std::string upper = upper_case(name);
    if (upper == upper_case(kListingFileName)) {
      storage.rename(closed + "/" + name,
                     free_name_for(storage, listing_stem() + "-" + years,
                                   listing_extension()));
    } else if (upper == upper_case(kExportFolder)) {
      storage.rename(
          closed + "/" + name,
          free_name_for(storage, std::string(kExportFolder) + "-" + years, ""));
    }
  }
}

// What a closed year may hold of the books, as named beside them, the
// master file last: the files of the books with the import's log before
// the audit log.
std::vector<std::string> files_of_a_closed_year(std::string_view data_drive,
                                                const Storage& storage) {
  std::vector<std::string> names = book_files(data_drive, storage);
  const auto audit_log = std::find(names.begin(), names.end(), kAuditLogName);
  names.insert(audit_log, kImportLogName);
  return names;
}

// Steps 2 to 4 of a reopen: the data drive is read from the closed year's
// own master record, so that its files go back where they came from.
void finish_reopen(Storage& storage, int year) {
  const std::string closed = closed_year_folder(year);
  stop_unless_users_own(storage, closed);
  advance_books_generation(storage);
  if (storage.folder_exists(closed)) {
    const std::optional<std::vector<std::uint8_t>> master =
        file_bytes_of(storage, closed + "/" + MasterFile::kName);
    const std::optional<std::string> drive =
        master ? master_data_drive(*master) : std::nullopt;
    if (drive) {
      // A file the closed year did not hold was made by the new year (a
      // year closed before any reconciliation, or before the record of
      // closed cycles, had none): it goes too. The logs stay (a year closed
      // before its import log was archived left it beside the books).
      for (const std::string& name : files_of_a_closed_year(*drive, storage)) {
        if (const std::optional<std::vector<std::uint8_t>> bytes =
                file_bytes_of(storage, closed + "/" + name)) {
          storage.replace(name, *bytes);
        } else if (files_of_a_later_year(name)) {
          storage.remove(name);
        }
      }
    }
    keep_made_inside(storage, closed, year);
    storage.remove(closed);
  }
  advance_books_generation(storage);
  storage.remove(kReopeningMarker);
}

}  // namespace

std::optional<int> unfinished_reopen(Storage& storage) {
  const std::optional<std::string> text =
      marker_read(storage, kReopeningMarker);
  if (!text) return std::nullopt;
  int year = 0;
  for (const char c : *text) {
    if (c < '0' || c > '9' || year > 9999) break;
    year = year * 10 + (c - '0');
  }
  return year;
}

std::string kept_listing_name(int year) {
  return listing_stem() + "-" + std::to_string(year) + listing_extension();
}

std::string kept_export_name(int year) {
  return std::string(kExportFolder) + "-" + std::to_string(year);
}

std::optional<int> newest_closed_year(const Storage& storage) {
  std::optional<int> newest;
  for (const std::string& name : storage.names_in(".")) {
    const std::optional<int> year = closed_year_named(name);
    if (!year || (newest && *newest >= *year)) continue;
    // Another user's folder, or a link, says nothing of these books.
    const std::optional<Standing> standing = storage.standing(name);
    if (standing && !standing->link && standing->users_own &&
        standing->kind == FileKind::kFolder) {
      newest = year;
    }
  }
  return newest;
}

void reopen_closed_year(Storage& storage, int year) {
  const std::string text = std::to_string(year) + "\n";
  // The marker has to stand before the first live file changes; otherwise a stop halfway would
  // leave the books of two years mixed with nothing to say so.
  storage.replace(kReopeningMarker,
                  std::vector<std::uint8_t>(text.begin(), text.end()));
  finish_reopen(storage, year);
}

bool year_end_unfinished(const Storage& storage) {
  for (const char* marker : {kClosingMarker, kReopeningMarker}) {
    const std::optional<Standing> standing = storage.standing(marker);
    if (standing && standing->users_own && !standing->link) return true;
  }
  return false;
}

void finish_year_end(Storage& storage) {
  if (const std::optional<ClosingMarker> marker = unfinished_close(storage)) {
    finish_year_end_close(storage, *marker);
  }
  if (const std::optional<int> year = unfinished_reopen(storage)) {
    finish_reopen(storage, *year);
  }
}

}  // namespace tallix
