/*
 * Stores transactions and auto-journal copies behind those already counted, and raises the
 * master's counts to match. Each store takes its record numbers from the current counts, opens a
 * save, writes the records and then the counts, and ends with finish. The stores don't check for
 * room themselves, so a caller must ask has_room or has_room_for_template first.
 */
#include "books/journal_writer.hpp"

#include "books/entry_rules.hpp"
#include "common/machine/number_text.hpp"
#include "common/records/master_record.hpp"
#include "common/records/storage.hpp"

namespace tallix {

bool JournalWriter::has_room(int count, bool with_copies) const {
  const MasterRecord& record = master_.record();
  return !no_room_for(record.transaction_count, record.auto_journal_count,
                      count, with_copies);
}

void JournalWriter::store(const Transaction& transaction) {
  store_batch(std::span<const Transaction>(&transaction, 1));
}

void JournalWriter::store_with_auto_journal_copy(
    const Transaction& transaction) {
  // The new count is also the new record's number: with 41 on file, the next is 42.
  const float number = master_.record().transaction_count + 1;
  const float copy_number = master_.record().auto_journal_count + 1;
  SaveOfWrites save(files_.storage());
  files_.write_new_transactions(record_number(number),
                                std::span<const Transaction>(&transaction, 1));
  files_.write_auto_journal_copy(record_number(copy_number), transaction);
  // Both counts go in one call, so the transaction and its copy are counted together.
  master_.write_counts(MasterFile::kTransactionCount, number,
                       MasterFile::kAutoJournalCount, copy_number);
  save.finish();
}

bool JournalWriter::has_room_for_template() const {
  // Asks whether the number the next copy would get is still within the limit.
  return master_.record().auto_journal_count + 1 <= kMostTransactions;
}

void JournalWriter::store_auto_journal_template(
    const Transaction& transaction) {
  const float copy_number = master_.record().auto_journal_count + 1;
  SaveOfWrites save(files_.storage());
  files_.write_auto_journal_copy(record_number(copy_number), transaction);
  // Only the auto-journal count moves; a template is not a transaction of the journal.
  master_.write_count(MasterFile::kAutoJournalCount, copy_number);
  save.finish();
}

void JournalWriter::store_batch(std::span<const Transaction> transactions) {
  // Nothing to store, so no save is opened and the count stays unwritten.
  if (transactions.empty()) {
    return;
  }
  const float first = master_.record().transaction_count + 1;
  // One save: the log holds every record and the count before any of them
  // is written.
  SaveOfWrites save(files_.storage());
  files_.write_new_transactions(record_number(first), transactions);
  // The count becomes the number of the last record: with 41 on file and 3 added, first is 42 and
  // the count 44.
  master_.write_count(MasterFile::kTransactionCount,
                      first + static_cast<float>(transactions.size()) - 1);
  save.finish();
}

}  // namespace tallix
