#pragma once

#include <span>

#include "books/transaction_files.hpp"

namespace tallix {

class MasterFile;

// The one way a new transaction enters the books: entry, the auto-journal
// posting, the year-end close and the import all store through it, so the
// order of writes and syncs that keeps a save whole after a crash is
// written once. The records always reach the disk before the master record
// counts them: a stop in between leaves records beyond the count, which
// nothing reads and the next save writes over.
class JournalWriter {
 public:
  JournalWriter(TransactionFiles& files, MasterFile& master)
      : files_(files), master_(master) {}

  // Whether the count fields can hold `count` more transactions (and as
  // many more auto-journal copies when `with_copies`): at most 9999 each.
  bool has_room(int count, bool with_copies = false) const;

  // A new transaction under the next number (transaction_count + 1).
  void store(const Transaction& transaction);
  // An auto-journal transaction: the journal record under the next number
  // and its copy under the next copy number both reach the disk before one
  // write of the master record counts the two together.
  void store_with_auto_journal_copy(const Transaction& transaction);
  // Whether the copies' count can hold one more auto-journal template.
  bool has_room_for_template() const;
  // A new auto-journal template alone (a correction kept as a standing
  // entry): the copy under the next copy number reaches the disk before
  // the master record counts it; the journal is left alone.
  void store_auto_journal_template(const Transaction& transaction);
  // Several new transactions under the next numbers: every record written
  // and synced, then the new count written once, so that a crash leaves all
  // of them counted or none.
  void store_batch(std::span<const Transaction> transactions);

 private:
  TransactionFiles& files_;
  MasterFile& master_;
};

}  // namespace tallix
