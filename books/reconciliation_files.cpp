/*
 * Reads and writes the marks, finished statements and items brought forward of the reconciliation.
 * Reading takes each file whole and hands its bytes to the parsing functions, without opening a
 * record file. Writing goes through record files kept open after their first use: records are put
 * unsynced, then each file touched is synced. Marks have fixed places worked out from transaction
 * and side, so gaps between them are normal. Statements and items are lists that end at the first
 * empty record, so the next free record is the number read plus one.
 */
#include "books/reconciliation_files.hpp"

#include <algorithm>
#include <memory>

#include "common/records/data_file_name.hpp"
#include "common/records/storage.hpp"

namespace tallix {

namespace {

// The files hold at most a mark for each side of 9999 transactions, and a
// statement for each record a record file can number.
constexpr std::size_t kMostMarkBytes =
    static_cast<std::size_t>(2 * 9999) * kReconcileMarkRecordLength;
constexpr std::size_t kMostStatementBytes =
    static_cast<std::size_t>(RecordFile::kHighestRecord) *
    kBankStatementRecordLength;
constexpr std::size_t kMostItemBytes =
    static_cast<std::size_t>(RecordFile::kHighestRecord) *
    kBroughtForwardRecordLength;

// Record i counts from 0 here, while record numbers in the files count from 1. The view points
// into the caller's bytes and has no bounds check, so the caller limits i first.
std::string_view record_at(std::span<const std::uint8_t> bytes, std::size_t i,
                           int length) {
  return std::string_view(reinterpret_cast<const char*>(bytes.data()) +
                              i * static_cast<std::size_t>(length),
                          static_cast<std::size_t>(length));
}

RecordFile open_record_file(Storage& storage, std::string_view data_drive,
                            const char* file, int length,
                            std::vector<int> layout) {
  return RecordFile(
      storage.open(data_file_name(data_drive, file, storage),
                   OpenOptions{Creation::kCreate, Access::kReadWrite}),
      length, std::move(layout));
}

// A missing file gives no bytes, which the parsers turn into empty lists. The bytes are copied
// because the file object that owns them ends with this function.
std::vector<std::uint8_t> bytes_of(Storage& storage, std::string_view drive,
                                   const char* file, std::size_t most) {
  const std::unique_ptr<WholeFile> whole =
      storage.read_whole(data_file_name(drive, file, storage), most);
  if (whole == nullptr) return {};
  const std::span<const std::uint8_t> bytes = whole->bytes();
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

// The record's bytes through the record file's fields, laid end to end
// over the whole record, written for the batch's one sync.
void put_record(RecordFile& file, int record_number, std::string_view bytes) {
  std::size_t at = 0;
  for (int field = 1; field <= file.field_count(); ++field) {
    // The widths come from the layout the file was opened with. For a mark, the first three fields
    // take 4, 1 and 4 bytes, starting at 0, 4 and 5. The bytes passed in must cover the whole
    // record.
    const std::size_t width = file.field_view(field).size();
    file.assign(field, bytes.substr(at, width));
    at += width;
  }
  file.write_unsynced(record_number);
}

}  // namespace

// Goes on past empty records, since a transaction without a mark leaves a gap. The division drops
// an incomplete record at the end. A mark found at index 5 must be the minus side of transaction
// 3, because that side belongs in record 6.
std::vector<ReconcileMark> marks_of(std::span<const std::uint8_t> bytes) {
  std::vector<ReconcileMark> marks;
  const std::size_t records =
      std::min(bytes.size(), kMostMarkBytes) / kReconcileMarkRecordLength;
  for (std::size_t i = 0; i < records; ++i) {
    ReconcileMark mark =
        decode_reconcile_mark(record_at(bytes, i, kReconcileMarkRecordLength));
    // A mark is good only in its own place.
    if (mark.transaction == 0 ||
        mark_record_number(mark.transaction, mark.side) !=
            static_cast<int>(i) + 1) {
      continue;
    }
    marks.push_back(std::move(mark));
  }
  return marks;
}

std::vector<BankStatement> statements_of(std::span<const std::uint8_t> bytes) {
  std::vector<BankStatement> statements;
  const std::size_t records =
      std::min(bytes.size(), kMostStatementBytes) / kBankStatementRecordLength;
  for (std::size_t i = 0; i < records; ++i) {
    BankStatement statement =
        decode_bank_statement(record_at(bytes, i, kBankStatementRecordLength));
    // The list ends here even if more records follow; finish_statement relies on this count to
    // find the place of the next statement.
    if (statement.number == 0) break;
    statements.push_back(std::move(statement));
  }
  return statements;
}

std::vector<BroughtForward> items_of(std::span<const std::uint8_t> bytes) {
  std::vector<BroughtForward> items;
  const std::size_t records =
      std::min(bytes.size(), kMostItemBytes) / kBroughtForwardRecordLength;
  for (std::size_t i = 0; i < records; ++i) {
    BroughtForward item = decode_brought_forward(
        record_at(bytes, i, kBroughtForwardRecordLength));
    // Stopping instead of skipping keeps item k at index k - 1, so a position in the list still
    // gives the record number.
    if (item.account.empty()) break;
    items.push_back(std::move(item));
  }
  return items;
}

// Goes through the same bytes as items_of but does not stop at the end of the list, so it can
// report what lies behind it. Empty records are not reported. With an item in record 1, nothing in
// record 2 and an item in record 3, the result is one fault, for record 3, naming record 2.
std::vector<ItemFault> item_faults_of(std::span<const std::uint8_t> bytes) {
  std::vector<ItemFault> faults;
  const std::size_t kept = std::min(bytes.size(), kMostItemBytes);
  // Rounds up, so that an incomplete record at the end is examined too: two records and a few
  // bytes count as three.
  const std::size_t records =
      (kept + kBroughtForwardRecordLength - 1) / kBroughtForwardRecordLength;
  std::optional<int> end;  // the first record that holds no item
  for (std::size_t i = 0; i < records; ++i) {
    const std::size_t at = i * kBroughtForwardRecordLength;
    const std::string_view record(
        reinterpret_cast<const char*>(bytes.data()) + at,
        std::min<std::size_t>(kBroughtForwardRecordLength, kept - at));
    const int number = static_cast<int>(i) + 1;
    const std::optional<std::string> fault = brought_forward_fault(record);
    const bool holds_item = !fault &&
                            record.size() == kBroughtForwardRecordLength &&
                            !decode_brought_forward(record).account.empty();
    if (fault) {
      faults.push_back(ItemFault{number, *fault});
    } else if (holds_item && end) {
      faults.push_back(
          ItemFault{number, "it lies behind record " + std::to_string(*end) +
                                ", which holds no item, and is not read"});
    }
    // Set once, by the first record that is empty, at fault or incomplete. This comes after the
    // tests above, so that record is not reported as lying behind itself.
    if (!holds_item && !end) end = number;
  }
  return faults;
}

ReconciliationOnFile read_reconciliation(Storage& storage,
                                         std::string_view data_drive) {
  const std::vector<std::uint8_t> marks =
      bytes_of(storage, data_drive, kReconcileMarkFileName, kMostMarkBytes);
  const std::vector<std::uint8_t> statements = bytes_of(
      storage, data_drive, kBankStatementFileName, kMostStatementBytes);
  const std::vector<std::uint8_t> items =
      bytes_of(storage, data_drive, kBroughtForwardFileName, kMostItemBytes);
  // The items and their faults come from one reading of the file, so both describe the same bytes.
  return ReconciliationOnFile{marks_of(marks), statements_of(statements),
                              items_of(items), item_faults_of(items)};
}

ReconciliationFiles::ReconciliationFiles(Storage& storage,
                                         std::string_view data_drive)
    : storage_(storage), data_drive_(data_drive) {}

// The first call opens the file and later calls return the same one, so a batch and its sync work
// on a single record file.
RecordFile& ReconciliationFiles::mark_file() {
  if (!marks_) {
    marks_.emplace(open_record_file(
        storage_, data_drive_, kReconcileMarkFileName,
        kReconcileMarkRecordLength, kReconcileMarkLayout.layout()));
  }
  return *marks_;
}

RecordFile& ReconciliationFiles::statement_file() {
  if (!statements_) {
    statements_.emplace(open_record_file(
        storage_, data_drive_, kBankStatementFileName,
        kBankStatementRecordLength, kBankStatementLayout.layout()));
  }
  return *statements_;
}

RecordFile& ReconciliationFiles::item_file() {
  if (!items_) {
    items_.emplace(open_record_file(
        storage_, data_drive_, kBroughtForwardFileName,
        kBroughtForwardRecordLength, kBroughtForwardLayout.layout()));
  }
  return *items_;
}

// Reads through the storage and not through the accessors above, which would create missing files.
ReconciliationOnFile ReconciliationFiles::read() {
  return read_reconciliation(storage_, data_drive_);
}

void ReconciliationFiles::write_marks(std::span<const ReconcileMark> marks,
                                      std::span<const ItemWrite> items) {
  for (const ReconcileMark& mark : marks) {
    put_record(mark_file(), mark_record_number(mark.transaction, mark.side),
               encode_reconcile_mark(mark));
  }
  for (const ItemWrite& write : items) {
    put_record(item_file(), write.record, encode_brought_forward(write.item));
  }
  // The tests matter beyond saving a sync: asking for the file of an empty batch would open it,
  // and create it when missing.
  if (!marks.empty()) mark_file().sync();
  if (!items.empty()) item_file().sync();
}

void ReconciliationFiles::add_items(std::span<const BroughtForward> items) {
  if (items.empty()) return;
  // Counted from the file at each call: with four items on file, the new ones go to records 5, 6
  // and so on. Anything behind the first empty record is written over in turn.
  int next = static_cast<int>(items_of(item_file().whole_file()).size()) + 1;
  for (const BroughtForward& item : items) {
    put_record(item_file(), next++, encode_brought_forward(item));
  }
  item_file().sync();
}

// Just the transaction and side of each mark are used, to find its place. Blanks decode as no mark
// because the transaction field then holds no number.
void ReconciliationFiles::remove_marks(std::span<const ReconcileMark> marks) {
  if (marks.empty()) return;
  const std::string blank(kReconcileMarkRecordLength, ' ');
  for (const ReconcileMark& mark : marks) {
    put_record(mark_file(), mark_record_number(mark.transaction, mark.side),
               blank);
  }
  mark_file().sync();
}

void ReconciliationFiles::finish_statement(std::span<const ReconcileMark> marks,
                                           const BankStatement& statement,
                                           std::span<const ItemWrite> items) {
  // Must come first: the marks are synced before the statement's record exists, so a statement on
  // file has its marks on file as well.
  write_marks(marks, items);
  const std::size_t finished =
      statements_of(statement_file().whole_file()).size();
  // The place follows from the statements on file and not from the statement's own number: after
  // two finished ones it is record 3.
  put_record(statement_file(), static_cast<int>(finished) + 1,
             encode_bank_statement(statement));
  statement_file().sync();
}

}  // namespace tallix
