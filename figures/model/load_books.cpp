#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "books/books_generation.hpp"
#include "books/equity_range.hpp"
#include "books/year_end.hpp"
#include "common/machine/error_stop.hpp"
#include "common/machine/number_text.hpp"
#include "common/records/data_file_name.hpp"
#include "figures/model/loaded_books.hpp"

namespace tallix {

namespace {

// The bytes of a file read before, kept for as long as they are read.
class BytesAtHand final : public WholeFile {
 public:
  explicit BytesAtHand(std::vector<std::uint8_t> bytes)
      : bytes_(std::move(bytes)) {}
  std::span<const std::uint8_t> bytes() const override { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

// A file, up to its first `most` bytes: taken from the files at hand when
// they hold that much of it (a file that has grown since they were read, a
// save's records counted meanwhile, is read again), else read whole.
std::unique_ptr<WholeFile> file_bytes(Storage& storage, const std::string& name,
                                      std::size_t most, FilesAtHand* at_hand) {
  if (at_hand != nullptr) {
    const auto found = at_hand->find(name);
    if (found != at_hand->end()) {
      std::vector<std::uint8_t> bytes = std::move(found->second);
      at_hand->erase(found);
      if (bytes.size() >= most) {
        return std::make_unique<BytesAtHand>(std::move(bytes));
      }
    }
  }
  return storage.read_whole(name, most);
}

// Records 1 to `count` of a file, read whole; a missing file holds none.
template <typename Record>
RecordList<Record> read_records(Storage& storage, const std::string& name,
                                int count, FilesAtHand* at_hand = nullptr) {
  const auto records = static_cast<std::size_t>(count);
  if (records == 0) return RecordList<Record>({}, 0);
  return RecordList<Record>(
      file_bytes(storage, name, records * RecordList<Record>::kLength, at_hand),
      records);
}

// How many records a count covers: 1 to its whole part, at most the highest
// record number.
int records_counted(float count) {
  if (!(count >= 1.0F)) return 0;
  if (count >= static_cast<float>(RecordFile::kHighestRecord)) {
    return RecordFile::kHighestRecord;
  }
  return static_cast<int>(count);
}

BooksUnreadable unreadable(Unreadable reason, std::string file,
                           std::string message) {
  return BooksUnreadable{reason, std::move(file), std::move(message)};
}

BookFile book_file(const Storage& storage, std::string name) {
  std::optional<FileSharing> sharing = storage.sharing(name);
  return BookFile{std::move(name), sharing};
}

// The other private files and folders beside the books, and the folders of
// the books themselves: the current one, and the data drive's when the data
// files (`a_data_file`) are in one.
void add_private_places(const Storage& storage, const std::string& a_data_file,
                        LoadedBooks& books) {
  for (const char* name : {MasterFile::kBackupName, kListingFileName}) {
    books.private_files.push_back(book_file(storage, name));
  }
  const std::string exports = kExportFolder;
  books.private_folders.push_back(book_file(storage, exports + "/"));
  for (const std::string& name : storage.files_in(exports)) {
    books.private_files.push_back(book_file(storage, exports + "/" + name));
  }
  books.book_folders.push_back(book_file(storage, "."));
  const std::size_t slash = a_data_file.rfind('/');
  if (slash != std::string::npos) {
    books.book_folders.push_back(
        book_file(storage, a_data_file.substr(0, slash)));
  }
}

// The books cannot be counted on while a count of the master record is
// damaged: the records beyond what it reads as would be hidden. Every
// damaged count is a line of the check; the first one names the books'
// fault for the other commands, as the writers' error stop names it.
std::optional<BooksUnreadable> damaged_counts(
    const std::vector<std::uint8_t>& master_bytes) {
  const std::vector<DamagedCount> damaged =
      MasterFile::damaged_counts(master_bytes);
  if (damaged.empty()) return std::nullopt;
  const std::string master_name = MasterFile::kName;
  BooksUnreadable why =
      unreadable(Unreadable::kFileError, master_name,
                 master_name + ": " + damaged.front().problem);
  why.stop = StopKind::kBadRecordNumber;
  why.detail = why.message;
  for (const DamagedCount& count : damaged) {
    why.check_lines.push_back("Master record: " + count.problem);
  }
  return why;
}

// A file of the books that is no regular file is never opened to be read:
// a FIFO would leave the reader waiting for ever, a device holds no books.
// Every one is a line of the check.
std::optional<BooksUnreadable> no_regular_files(
    const Storage& storage, const std::vector<std::string>& names) {
  BooksUnreadable why;
  for (const std::string& name : names) {
    const std::optional<FileKind> kind = storage.kind_of(name);
    if (!kind || *kind == FileKind::kRegular) continue;
    const std::string line =
        name + ": " + file_kind_name(*kind) + ", not a regular file";
    if (why.check_lines.empty()) {
      why = unreadable(Unreadable::kFileError, name, line);
      why.stop = StopKind::kBadFileName;
      why.detail = line;
    }
    why.check_lines.push_back(line);
  }
  if (why.check_lines.empty()) return std::nullopt;
  return why;
}

LoadResult read_books(Storage& storage, BudgetReading budgets,
                      FilesAtHand* at_hand) {
  const std::string master_name = MasterFile::kName;
  if (std::optional<BooksUnreadable> odd =
          no_regular_files(storage, {master_name})) {
    return {std::nullopt, std::move(*odd)};
  }
  const std::unique_ptr<StoredFile> master_file = storage.open(
      master_name, OpenOptions{Creation::kMustExist, Access::kReadOnly});
  if (master_file == nullptr) {
    return {std::nullopt,
            unreadable(Unreadable::kNoMasterFile, master_name,
                       master_name +
                           ": no books here (no master file): run the Master "
                           "File Setup")};
  }
  std::vector<std::uint8_t> master_bytes(MasterFile::kRecordLength, 0);
  if (master_file->read_at(0, master_bytes) == 0) {
    return {std::nullopt,
            unreadable(Unreadable::kEmptyMasterFile, master_name,
                       master_name +
                           ": no books here (the master file is empty): run "
                           "the Master File Setup")};
  }
  if (std::optional<BooksUnreadable> damaged = damaged_counts(master_bytes)) {
    return {std::nullopt, std::move(*damaged)};
  }
  const std::string_view master_record(
      reinterpret_cast<const char*>(master_bytes.data()), master_bytes.size());
  if (const std::optional<std::string> beyond =
          count_beyond_range(master_record)) {
    BooksUnreadable why = unreadable(Unreadable::kFileError, master_name,
                                     master_name + ": the count \"" + *beyond +
                                         "\" is beyond the number range");
    why.stop = StopKind::kOverflow;
    return {std::nullopt, std::move(why)};
  }
  LoadedBooks books;
  books.master = decode_master_record(master_record);

  const std::array<const char*, 7> data_files = {
      kAccountFileName,    kIndexFileName,   kBudgetFileName,
      kYearToDateFileName, kJournalFileName, kAutoJournalFileName,
      kEquityRangeFileName};
  std::vector<std::string> names;
  try {
    for (const char* file : data_files) {
      names.push_back(data_file_name(books.master.data_drive, file, storage));
    }
  } catch (const ErrorStop& stop) {
    const bool no_folder = stop.kind() == StopKind::kTooManyFiles;
    const std::string drive = books.master.data_drive;
    return {std::nullopt,
            unreadable(no_folder ? Unreadable::kNoDriveFolder
                                 : Unreadable::kBadFileName,
                       drive,
                       no_folder ? master_name + ": the data drive \"" + drive +
                                       "\" is missing (" + stop.detail() + ")"
                                 : master_name + ": the data drive \"" + drive +
                                       "\" is no usable file name")};
  }
  if (std::optional<BooksUnreadable> odd = no_regular_files(storage, names)) {
    return {std::nullopt, std::move(*odd)};
  }
  const auto book_file = [&](const std::string& name) {
    return BookFile{name, storage.sharing(name)};
  };
  books.files.master = book_file(master_name);
  books.files.accounts = book_file(names[0]);
  books.files.index = book_file(names[1]);
  books.files.budgets = book_file(names[2]);
  books.files.year_to_date = book_file(names[3]);
  books.files.journal = book_file(names[4]);
  books.files.auto_journal = book_file(names[5]);
  books.files.equity_range = book_file(names[6]);
  add_private_places(storage, names[0], books);

  const int accounts = records_counted(books.master.account_count);
  books.account_records = read_records<Account>(
      storage, books.files.accounts.name, accounts, at_hand);
  books.account_records_on_file =
      static_cast<int>(books.account_records.on_file());
  books.index_entries = read_records<IndexEntry>(
      storage, books.files.index.name, accounts, at_hand);
  books.index_entries_on_file = static_cast<int>(books.index_entries.on_file());
  if (budgets == BudgetReading::kRead) {
    books.budget_records =
        read_records<BudgetRecord>(storage, names[2], accounts, at_hand);
    books.budget_records_on_file =
        static_cast<int>(books.budget_records.on_file());
  }
  const int transactions = records_counted(books.master.transaction_count);
  books.transactions = read_records<Transaction>(
      storage, books.files.journal.name, transactions, at_hand);
  books.transactions_on_file = static_cast<int>(books.transactions.on_file());
  books.equity_range = read_equity_range(storage, books.master.data_drive);
  return {std::move(books), std::nullopt};
}

}  // namespace

std::vector<const BookFile*> BookFiles::all() const {
  if (master.name.empty()) return {};
  return {&master,       &accounts, &index,        &budgets,
          &year_to_date, &journal,  &auto_journal, &equity_range};
}

RecordList<YearToDateRecord> load_year_to_date(Storage& storage,
                                               const LoadedBooks& books) {
  return read_records<YearToDateRecord>(
      storage, books.files.year_to_date.name,
      records_counted(books.master.account_count));
}

namespace {

// How many times books that a close or reopen changed while they were read
// are read again.
constexpr int kReadings = 3;

LoadResult year_end_under_way() {
  return {std::nullopt,
          unreadable(Unreadable::kYearEndUnderWay, kClosingMarker,
                     "** Year-end close unfinished: run Periods **")};
}

// The count first, then the markers: a close that begins after this look
// moves the count before it changes a file.
std::optional<std::uint64_t> generation_before(Storage& storage) {
  const std::uint64_t generation = books_generation(storage);
  if (year_end_unfinished(storage)) return std::nullopt;
  return generation;
}

// The markers first, then the count: a close that was changing a file
// during the reading still has its marker, or has moved the count since.
std::optional<std::uint64_t> generation_after(Storage& storage) {
  if (year_end_unfinished(storage)) return std::nullopt;
  return books_generation(storage);
}

LoadResult steady_books(Storage& storage, BudgetReading budgets,
                        FilesAtHand* at_hand) {
  for (int reading = 0; reading < kReadings; ++reading) {
    const std::optional<std::uint64_t> before = generation_before(storage);
    if (!before) return year_end_under_way();
    // A reading after the first takes nothing from the files at hand.
    LoadResult loaded =
        read_books(storage, budgets, reading == 0 ? at_hand : nullptr);
    const std::optional<std::uint64_t> after = generation_after(storage);
    if (!after) return year_end_under_way();
    if (*after == *before) {
      if (loaded.books) loaded.books->generation = *before;
      return loaded;
    }
  }
  return year_end_under_way();
}

}  // namespace

bool still_the_books_read(Storage& storage, const LoadedBooks& books) {
  return generation_after(storage) == books.generation;
}

LoadResult load_books(Storage& storage, BudgetReading budgets,
                      FilesAtHand* at_hand) {
  try {
    return steady_books(storage, budgets, at_hand);
  } catch (const ErrorStop& stop) {
    std::string message = stop.message();
    if (!stop.detail().empty()) message += ": " + stop.detail();
    BooksUnreadable why =
        unreadable(Unreadable::kFileError, stop.detail(), message);
    why.stop = stop.kind();
    why.detail = stop.detail();
    return {std::nullopt, std::move(why)};
  }
}

}  // namespace tallix
