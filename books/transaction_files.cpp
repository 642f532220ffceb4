/*
 * Stores transactions in the journal and the auto-journal copies, one per record. Each file works
 * through its own record buffer: a read fills it before decoding, and a write fills it from the
 * encoded transaction before sending it to a record number.
 */
#include "books/transaction_files.hpp"

#include <algorithm>
#include <vector>

#include "common/machine/number_text.hpp"
#include "common/records/data_file_name.hpp"
#include "common/records/storage.hpp"

namespace tallix {

namespace {

RecordFile open_file(Storage& storage, std::string_view data_drive,
                     const char* name) {
  return RecordFile(
      storage.open(data_file_name(data_drive, name, storage), OpenOptions{}),
      kTransactionRecordLength, kTransactionLayout.layout());
}

// Fills the buffer only; the caller must still write it under a number.
void put(RecordFile& file, const Transaction& transaction) {
  file.assign_record(encode_record(transaction));
}

}  // namespace

// The copies open first because members are initialised in the order the class declares them.
TransactionFiles::TransactionFiles(Storage& storage,
                                   std::string_view data_drive)
    : storage_(storage),
      auto_journal_(open_file(storage, data_drive, kAutoJournalFileName)),
      journal_(open_file(storage, data_drive, kJournalFileName)) {}

Transaction TransactionFiles::read_transaction(int number) {
  journal_.read(number);
  return decode_record<Transaction>(journal_.record_view());
}

// Made from the journal's buffer, which the next read or write of the journal fills anew.
TransactionView TransactionFiles::view_transaction(int number) {
  journal_.read(number);
  return RecordCodec<Transaction>::view(journal_.record_view());
}

// With first at 7, three transactions become records 7, 8 and 9.
void TransactionFiles::write_new_transactions(
    int first, std::span<const Transaction> transactions) {
  int number = first;
  for (const Transaction& transaction : transactions) {
    put(journal_, transaction);
    journal_.write_unsynced(number);
    ++number;
  }
  journal_.sync();
}

Transaction TransactionFiles::read_auto_journal(int number) {
  auto_journal_.read(number);
  return decode_record<Transaction>(auto_journal_.record_view());
}

std::optional<Transaction> TransactionFiles::read_written_auto_journal(
    int number) {
  Transaction stored = read_auto_journal(number);
  // The test needs the raw bytes that the read above has just left in the buffer, since the
  // decoded fields alone are not what it compares.
  const std::vector<std::uint8_t>& bytes = auto_journal_.buffer();
  if (std::all_of(bytes.begin(), bytes.end(),
                  [](std::uint8_t byte) { return byte == 0; })) {
    return std::nullopt;
  }
  return stored;
}

void TransactionFiles::write_auto_journal_copy(int number,
                                               const Transaction& transaction) {
  put(auto_journal_, transaction);
  auto_journal_.write(number);
}

// Replaces the whole record, so it needs no read beforehand.
void TransactionFiles::rewrite_transaction(int number,
                                           const Transaction& transaction) {
  put(journal_, transaction);
  journal_.write(number);
}

}  // namespace tallix
