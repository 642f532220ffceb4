#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "books/account_files.hpp"
#include "books/book_file_names.hpp"
#include "books/equity_range_record.hpp"
#include "books/files_at_hand.hpp"
#include "books/transaction_files.hpp"
#include "common/machine/error_stop.hpp"
#include "common/records/master_record.hpp"
#include "common/records/storage.hpp"
#include "figures/model/record_list.hpp"

namespace tallix {

// One file of the books as it stands on the disk, for the check of who may
// use it.
struct BookFile {
  std::string name;  // as the programs name it: drive folder and file name
  std::optional<FileSharing> sharing;  // none: no such file, or not told
};

// The files of the books, each by what it holds.
struct BookFiles {
  BookFile master;        // TLACTPW.DAT
  BookFile accounts;      // TALLIX.dat
  BookFile index;         // TALLIX.key
  BookFile budgets;       // BUDGET.dat
  BookFile year_to_date;  // YTDAMT.dat
  BookFile journal;       // TLtran.DAT
  BookFile auto_journal;  // TLajor.DAT
  BookFile equity_range;  // EQUITY.dat
  // Every one, in the order above (none before the books are read).
  std::vector<const BookFile*> all() const;
};

// The books of a folder, read whole into memory: the master record, the
// account records and index entries 1 to account_count, the transactions 1
// to transaction_count. A record the files do not hold reads as zero bytes,
// as the programs read it; how many each file does hold is kept beside.
// Each list gives its records by value, made from their bytes when asked.
struct LoadedBooks {
  MasterRecord master;
  RecordList<Account> account_records;                 // record n at n - 1
  RecordList<AccountFiles::IndexEntry> index_entries;  // entry i at i - 1
  // The budget records of BUDGET.dat, record n beside account record n.
  RecordList<BudgetRecord> budget_records;
  RecordList<Transaction> transactions;  // number n at n - 1
  // Whole records each file holds.
  int account_records_on_file = 0;
  int index_entries_on_file = 0;
  int budget_records_on_file = 0;
  int transactions_on_file = 0;
  // Which accounts are the owner's equity, as EQUITY.dat says; none when
  // its record is damaged (the check says so; the figures then know no
  // equity accounts).
  std::optional<EquityRange> equity_range = EquityRange{};
  BookFiles files;
  // The count of closes and reopens when they were read (TLGEN.DAT): a
  // reader that reads more of the books later (the year-to-date file) takes
  // it again after, to know they are still the books it read.
  std::uint64_t generation = 0;
  // What else of the books must stay private, for the same check: the
  // backup of the master file (it holds the password), the printer file,
  // the export folder and each file in it; and the folders that hold the
  // books, which nobody else may write.
  std::vector<BookFile> private_files;
  std::vector<BookFile> private_folders;
  std::vector<BookFile> book_folders;
};

// Why there are no books to read.
enum class Unreadable {
  kNoMasterFile,     // TLACTPW.DAT is not there: set-up never ran
  kEmptyMasterFile,  // TLACTPW.DAT holds no byte
  kNoDriveFolder,    // the data drive's folder is missing
  kBadFileName,      // the data drive names no usable place
  kFileError,        // a file could not be read
  // A year-end close or reopen of the user's stands unfinished, or ran
  // while the books were read, each time they were read: what was read may
  // be a mixture of two years, and is never shown.
  kYearEndUnderWay,
};

struct BooksUnreadable {
  Unreadable reason = Unreadable::kNoMasterFile;
  std::string file;     // the file or folder at fault
  std::string message;  // one line for the user, naming the file
  // For a file that could not be read: the error stop the other programs
  // give there, and its second line.
  StopKind stop = StopKind::kMediaError;
  std::string detail{};
  // What the check of the books says of them, when it can tell what is
  // wrong: each damaged count of the master record, each file of the books
  // that is no regular file.
  std::vector<std::string> check_lines{};
};

struct LoadResult {
  std::optional<LoadedBooks> books;  // the books, when they could be read
  std::optional<BooksUnreadable> unreadable;  // else why not
};

// The year-to-date records 1 to account_count of books read: read only when
// asked, a missing file holding none (zero bytes). The budget records are
// read with the books (budget_records) unless the reader says it shows no
// budget.
RecordList<YearToDateRecord> load_year_to_date(Storage& storage,
                                               const LoadedBooks& books);

// Reads the books of the storage's folder. Nothing is ever created or
// written: every file is opened to read only, and a missing data file reads
// as empty. Never an error stop: a file that cannot be read is an answer.
// The count of closes and reopens (TLGEN.DAT) is taken before the books are
// read and after, each beside a look for a marker of the user's: books
// read while a close or reopen ran are read again, a few times at most,
// then are kYearEndUnderWay, as are books whose marker stands.
// (Steady books still hold nothing a close or a reopen changed.)
// A reader that shows nothing of the budgets (the trial balance, an
// account's activity, the journal exports) leaves BUDGET.dat unread, so
// the 120-byte record of every account costs it nothing.
// `at_hand`: files of the books read before and found as they stand (the
// check's, against the audit log), taken from there rather than read again
// by the first reading; the caller sees that no close or reopen came
// between their reading and this one.
enum class BudgetReading { kRead, kLeaveUnread };
LoadResult load_books(Storage& storage,
                      BudgetReading budgets = BudgetReading::kRead,
                      FilesAtHand* at_hand = nullptr);

// Whether no close or reopen has changed the books since `books` were read
// (none stands, and the count is the one they were read at).
bool still_the_books_read(Storage& storage, const LoadedBooks& books);

}  // namespace tallix
