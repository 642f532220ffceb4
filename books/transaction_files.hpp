#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "books/transaction_record.hpp"
#include "common/records/record_file.hpp"

namespace tallix {

class Storage;

// The five-character count fields hold at most a blank and four digits.
inline constexpr float kMostTransactions = 9999.0F;

// The journal, TLtran.DAT, and the auto-journal copies, TLajor.DAT, on the
// data drive. Transaction n is record n of the journal; the m-th
// auto-journal transaction is record m of the copies.
class TransactionFiles {
 public:
  static constexpr int kRecordLength = kTransactionRecordLength;
  // Description, cycle, amount, date, plus and minus account.
  static constexpr std::array<int, 6> kWidths = kTransactionLayout.widths;

  // Opens the copies and then the journal, creating either when missing.
  TransactionFiles(Storage& storage, std::string_view data_drive);

  Transaction read_transaction(int number);
  TransactionView view_transaction(int number);
  // The m-th auto-journal transaction, record m of the copies.
  Transaction read_auto_journal(int number);
  // The same, none when the record was never written: its bytes are all
  // zero, as beyond the end of the file.
  std::optional<Transaction> read_written_auto_journal(int number);

  // New records of the journal from `first` on, each on the disk when
  // this returns (one sync for all of them); no count changes. The journal
  // writer stores every new transaction through here.
  void write_new_transactions(int first,
                              std::span<const Transaction> transactions);
  // A new auto-journal copy under its own number, on the disk when this
  // returns; no count changes.
  void write_auto_journal_copy(int number, const Transaction& transaction);

  // A correction, in place under the transaction's own number; no count
  // changes.
  void rewrite_transaction(int number, const Transaction& transaction);

  // The books' folder the files are in, for a save that spans them and the
  // master file.
  Storage& storage() const { return storage_; }

 private:
  Storage& storage_;
  RecordFile auto_journal_;
  RecordFile journal_;
};

}  // namespace tallix
