/*
 * Reads the files of the books into one LoadedBooks, or returns a BooksUnreadable that says why it
 * could not. read_books() starts with the master record, because the data drive that names the
 * other files and the counts that size them come from it. It returns the failures it can explain
 * itself; an ErrorStop from elsewhere on the way ends in load_books(), which turns it into the
 * same kind of result.
 */
#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "common/machine/error_stop.hpp"
#include "common/machine/number_text.hpp"
#include "common/records/data_file_name.hpp"
#include "figures/loaded_books.hpp"

namespace tallix {

namespace {

// Records 1 to `count` of a file, read whole; a missing file holds none.
template <typename Record>
RecordList<Record> read_records(Storage& storage, const std::string& name,
                                int count) {
  const auto records = static_cast<std::size_t>(count);
  // With no records counted the file is not read at all.
  if (records == 0) return RecordList<Record>({}, 0);
  return RecordList<Record>(
      storage.read_whole(name, records * RecordList<Record>::kLength), records);
}

// The fields of record n (from 1), laid end to end.
template <std::size_t N>
std::array<std::string, N> fields(const std::vector<std::uint8_t>& bytes, int n,
                                  const std::array<int, N>& layout) {
  // The widths add up to the record length. With widths 5 and 3, record 2 starts at byte 8 and its
  // fields at 8 and 13. Nothing checks the size, so the bytes must hold at least n whole records.
  int length = 0;
  for (const int width : layout) length += width;
  std::size_t at =
      static_cast<std::size_t>(n - 1) * static_cast<std::size_t>(length);
  std::array<std::string, N> out;
  for (std::size_t i = 0; i < N; ++i) {
    const auto width = static_cast<std::size_t>(layout[i]);
    out[i].assign(reinterpret_cast<const char*>(bytes.data() + at), width);
    at += width;
  }
  return out;
}

// How many records a count covers: 1 to its whole part, at most the highest
// record number.
int records_counted(float count) {
  // Written as a negated test so that a NaN also counts as no records, as do 0.9 and negative
  // counts.
  if (!(count >= 1.0F)) return 0;
  // Tested before the cast, since converting a float beyond the range of int is undefined; below
  // the limit the cast drops the fraction, 12.7 giving 12.
  if (count >= static_cast<float>(RecordFile::kHighestRecord)) {
    return RecordFile::kHighestRecord;
  }
  return static_cast<int>(count);
}

BooksUnreadable unreadable(Unreadable reason, std::string file,
                           std::string message) {
  return BooksUnreadable{reason, std::move(file), std::move(message)};
}

std::optional<float> count_value(const std::string& text) {
  return numeric_value_in_range(text);
}

LoadResult read_books(Storage& storage) {
  const std::string master_name = MasterFile::kName;
  // Opened read-only and only if it exists, so that looking for books never creates a master file.
  const std::unique_ptr<StoredFile> master_file = storage.open(
      master_name, OpenOptions{Creation::kMustExist, Access::kReadOnly});
  if (master_file == nullptr) {
    return {std::nullopt,
            unreadable(Unreadable::kNoMasterFile, master_name,
                       master_name +
                           ": no books here (no master file): run the Master "
                           "File Setup")};
  }
  // Zeroed first, so a record shorter than its full length leaves zero bytes in the missing
  // fields; only a read of nothing counts as an empty file.
  std::vector<std::uint8_t> master_bytes(MasterFile::kRecordLength, 0);
  if (master_file->read_at(0, master_bytes) == 0) {
    return {std::nullopt,
            unreadable(Unreadable::kEmptyMasterFile, master_name,
                       master_name +
                           ": no books here (the master file is empty): run "
                           "the Master File Setup")};
  }
  const auto master_fields = fields(master_bytes, 1, MasterFile::kWidths);
  LoadedBooks books;
  std::array<float, 6> counts{};
  // The first six fields are numbers and the three after them text, and the assignments below go
  // by that position. One count out of range ends the load, before any other file is touched.
  for (std::size_t i = 0; i < counts.size(); ++i) {
    const std::optional<float> value = count_value(master_fields[i]);
    if (!value) {
      BooksUnreadable why =
          unreadable(Unreadable::kFileError, master_name,
                     master_name + ": the count \"" + master_fields[i] +
                         "\" is beyond the number range");
      // Nothing was thrown here, so the stop kind is set by hand, as load_books() does for a
      // caught one.
      why.stop = StopKind::kOverflow;
      return {std::nullopt, std::move(why)};
    }
    counts[i] = *value;
  }
  books.master.account_count = counts[0];
  books.master.auto_journal_count = counts[1];
  books.master.spare_count_3 = counts[2];
  books.master.spare_count_4 = counts[3];
  books.master.transaction_count = counts[4];
  books.master.current_cycle = counts[5];
  books.master.password = master_fields[6];
  books.master.company_name = master_fields[7];
  books.master.data_drive = master_fields[8];

  // The order matters: the reads below pick names by index, 0 for accounts, 1 for the index, 2 for
  // budgets and 4 for transactions. Files 3 and 5 are only entered in books.files.
  const std::array<const char*, 6> data_files = {"TALLIX.dat", "TALLIX.key",
                                                 "BUDGET.dat", "YTDAMT.dat",
                                                 "TLtran.DAT", "TLajor.DAT"};
  std::vector<std::string> names;
  // This try covers the naming alone, so a failure here is reported as a fault of the data drive
  // and not as a general file error.
  try {
    for (const char* file : data_files) {
      names.push_back(data_file_name(books.master.data_drive, file, storage));
    }
  } catch (const ErrorStop& stop) {
    // This stop kind is taken to mean that the drive's folder is missing; any other means that the
    // drive makes no usable file name.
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
  books.files.push_back(BookFile{master_name, storage.sharing(master_name)});
  for (const std::string& name : names) {
    books.files.push_back(BookFile{name, storage.sharing(name)});
  }

  // One count sizes three files: a count of 42 asks for up to 42 records each of accounts, index
  // entries and budgets.
  const int accounts = records_counted(books.master.account_count);
  books.account_records = read_records<Account>(storage, names[0], accounts);
  books.account_records_on_file =
      static_cast<int>(books.account_records.on_file());
  books.index_entries =
      read_records<AccountFiles::IndexEntry>(storage, names[1], accounts);
  books.index_entries_on_file = static_cast<int>(books.index_entries.on_file());
  books.budget_records =
      read_records<BudgetRecord>(storage, names[2], accounts);
  books.budget_records_on_file =
      static_cast<int>(books.budget_records.on_file());
  const int transactions = records_counted(books.master.transaction_count);
  books.transactions =
      read_records<Transaction>(storage, names[4], transactions);
  books.transactions_on_file = static_cast<int>(books.transactions.on_file());
  return {std::move(books), std::nullopt};
}

}  // namespace

LoadResult load_books(Storage& storage) {
  try {
    return read_books(storage);
  } catch (const ErrorStop& stop) {
    std::string message = stop.message();
    if (!stop.detail().empty()) message += ": " + stop.detail();
    // The stop's detail serves as the file name too, and may be empty. Exceptions other than
    // ErrorStop pass through to the caller.
    BooksUnreadable why =
        unreadable(Unreadable::kFileError, stop.detail(), message);
    why.stop = stop.kind();
    why.detail = stop.detail();
    return {std::nullopt, std::move(why)};
  }
}

}  // namespace tallix
