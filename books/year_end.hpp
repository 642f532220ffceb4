#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallix {

class Storage;

// The year-end close moves the books into a closed year in steps that a
// crash can stop anywhere:
//   1. YEAR-YYYY.new/ is filled with the closed year's books, and
//      YEAR-YYYY.next/ with the files the new year starts from (the master
//      file, the account file and the year-to-date file); both synced.
//   2. The marker CLOSING (the year, the data drive and the retained
//      earnings account) is written and synced.
//   3. YEAR-YYYY.new/ is renamed to YEAR-YYYY/.
//   4. The live files are replaced, each whole, from YEAR-YYYY.next/, the
//      master file last; the journal is emptied; the marker is removed, and
//      then YEAR-YYYY.next/.
// Before the marker the live books are untouched; once it is there, steps 3
// and 4 give the same books however often they run, so the next writer
// that finds the marker finishes the close.
inline constexpr const char* kClosingMarker = "CLOSING";

struct ClosingMarker {
  int year = 0;
  std::string data_drive;        // the two characters as stored
  std::string retained_account;  // the account number as typed
};

// "YEAR-1987", "YEAR-1987.new", "YEAR-1987.next".
std::string closed_year_folder(int year);
std::string closed_year_in_making(int year);
std::string new_year_in_making(int year);

// The marker as written: "1987", the drive and the account, one a line.
std::string marker_text(const ClosingMarker& marker);
std::optional<ClosingMarker> read_marker_text(std::string_view text);

// The marker of an unfinished close; none when there is none.
std::optional<ClosingMarker> unfinished_close(Storage& storage);

// The live files a new year starts from, as named in the current folder,
// in the order they are replaced: the account file, the year-to-date file,
// the items brought forward into the reconciliation, then the master file.
std::vector<std::string> new_year_files(std::string_view data_drive,
                                        const Storage& storage);

// Steps 3 and 4 for the marker found.
void finish_year_end_close(Storage& storage, const ClosingMarker& marker);

// Reopening a closed year brings YEAR-YYYY/ back whole in the same way:
//   1. the marker REOPENING (the year) is written and synced;
//   2. each file of the closed year replaces its live file whole, the
//      master file last;
//   3. YEAR-YYYY/ is removed, then the marker.
// Once the marker is there the steps give the same books however often
// they run, so the next writer that finds it finishes the reopen.
inline constexpr const char* kReopeningMarker = "REOPENING";

// The files of the books as named in their folder, the master file last:
// the data files on the drive, then TLACTPW.DAT.
std::vector<std::string> book_files(std::string_view data_drive,
                                    const Storage& storage);

// Steps 1 to 3 of a reopen of `year`.
void reopen_closed_year(Storage& storage, int year);

// A close or a reopen a crash stopped: its marker stands.
bool year_end_unfinished(Storage& storage);
// Finishes it; nothing when there is none.
void finish_year_end(Storage& storage);

// Every byte of a file; none when there is no such file.
std::optional<std::vector<std::uint8_t>> file_bytes_of(Storage& storage,
                                                       const std::string& name);

}  // namespace tallix
