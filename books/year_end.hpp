#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "books/book_file_names.hpp"

namespace tallix {

class Storage;

// The year-end close moves the books into a closed year in steps that a
// crash can stop anywhere:
//   1. YEAR-YYYY.new/ is made new (never one that is there, nor a link)
//      and filled with the closed year's books, and YEAR-YYYY.next/ made
//      new with the files the new year starts from (the master file, the
//      account file and the year-to-date file); both synced.
//   2. The marker CLOSING (the year, the data drive and the retained
//      earnings account) is written and synced.
//   3. YEAR-YYYY.new/ is renamed to YEAR-YYYY/.
//   4. The live files are replaced, each whole, from YEAR-YYYY.next/, the
//      master file last; the journal is emptied; the marker is removed, and
//      then YEAR-YYYY.next/.
// Before the marker the live books are untouched; once it is there, steps 3
// and 4 give the same books however often they run, so the next writer
// that finds the marker finishes the close.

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

// The marker of an unfinished close; none when there is none. It is read
// only as a small file of the user's own (see year_end_standing.hpp): any
// other is the error stop "Bad file name", and nothing is read of it.
std::optional<ClosingMarker> unfinished_close(Storage& storage);
// The year of an unfinished reopen (0 when its marker names none); none
// when there is none. Read as the close's marker is.
std::optional<int> unfinished_reopen(Storage& storage);

// The live files a new year starts from, as named in the current folder,
// in the order they are replaced: the account file, the year-to-date file,
// the items brought forward into the reconciliation, then the master file.
std::vector<std::string> new_year_files(std::string_view data_drive,
                                        const Storage& storage);

// The files of the closed year and of the new one, made from the books as
// they stand: every name as in the current folder. Only the files that
// change are held: the rest are copied when the close is written.
struct YearClose {
  struct File {
    std::string name;
    std::vector<std::uint8_t> bytes;
  };
  // The closed year: these files of the books copied as they stand, one at
  // a time, and the year to date of all twelve months recomputed.
  std::vector<std::string> copied;
  File year_to_date;
  // The account file, the year-to-date file, the items brought forward
  // into the reconciliation, the master file.
  std::vector<File> new_year;
  std::vector<std::string> too_wide;  // accounts whose figure does not fit
};

// Steps 1 and 2 of the close: the two folders made afresh (never one that
// is there, nor one reached through a link) and filled, then the marker;
// then steps 3 and 4, as the next writer would finish it. The files of
// `close` are let go once they are in their folders, before the marker.
void write_year_end_close(Storage& storage, YearClose close,
                          const ClosingMarker& marker);

// Steps 3 and 4 for the marker found. The count of TLGEN.DAT moves on
// before the first live file is replaced and again after the last, while
// the marker stands (books_generation.hpp); a reopen does the same.
void finish_year_end_close(Storage& storage, const ClosingMarker& marker);

// Reopening a closed year brings YEAR-YYYY/ back whole in the same way:
//   1. the marker REOPENING (the year) is written and synced;
//   2. each file of the closed year replaces its live file whole, the
//      master file last;
//   3. a listing printed inside the closed year (YEAR-YYYY/LPT1.PRN) and
//      its exports (YEAR-YYYY/EXPORT/) are renamed beside the books, to
//      LPT1-YYYY.PRN and EXPORT-YYYY/ (or the first of LPT1-YYYY-2.PRN,
//      ... that is free);
//   4. YEAR-YYYY/ is removed, then the marker.
// Once the marker is there the steps give the same books however often
// they run, so the next writer that finds it finishes the reopen.

// The files of the books as named in their folder, the master file last:
// the data files on the drive, the audit log, then TLACTPW.DAT.
std::vector<std::string> book_files(std::string_view data_drive,
                                    const Storage& storage);

// The logs of kLogsOfTheYear (book_file_names.hpp) that a close archives:
// each that stands beside the books as a regular file of the user's own,
// reached through no link, in that order.
std::vector<std::string> logs_to_archive(const Storage& storage);

// Steps 1 to 4 of a reopen of `year`.
void reopen_closed_year(Storage& storage, int year);

// Where a reopen of `year` keeps a listing and an export folder printed
// inside the closed year: "LPT1-1987.PRN", "EXPORT-1987".
std::string kept_listing_name(int year);
std::string kept_export_name(int year);

// The newest closed year beside the books (a folder YEAR-YYYY of the
// user's own, no link), from one listing of the folder; none when there is
// none.
std::optional<int> newest_closed_year(const Storage& storage);

// A close or a reopen a crash stopped: a marker of the user's own stands.
// (Another user's marker is no close of these books: year_end_standing
// names it.)
bool year_end_unfinished(const Storage& storage);
// Finishes it; nothing when there is none.
void finish_year_end(Storage& storage);

// Every byte of a file; none when there is no such file.
std::optional<std::vector<std::uint8_t>> file_bytes_of(Storage& storage,
                                                       const std::string& name);

}  // namespace tallix
