#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "common/records/record_file.hpp"

namespace tallix {

class Storage;

// One transaction record of TLtran.DAT or TLajor.DAT, its fields as stored
// (or as they are to be stored: each is cut or blank-padded to its width).
struct Transaction {
  std::string description;    // 20
  std::string cycle;          // 3: number text of the cycle
  std::string amount;         // 10: as typed, never converted when stored
  std::string date;           // 10: as typed
  std::string plus_account;   // 4: as typed
  std::string minus_account;  // 4: as typed
};

// The same fields seen in the journal's record buffer: good until the next
// read of a transaction, for a listing that reads every one in turn.
struct TransactionView {
  std::string_view description;
  std::string_view cycle;
  std::string_view amount;
  std::string_view date;
  std::string_view plus_account;
  std::string_view minus_account;
};

// The five-character count fields hold at most a blank and four digits.
inline constexpr float kMostTransactions = 9999.0F;

// The journal, TLtran.DAT, and the auto-journal copies, TLajor.DAT, on the
// data drive. Transaction n is record n of the journal; the m-th
// auto-journal transaction is record m of the copies.
class TransactionFiles {
 public:
  static constexpr int kRecordLength = 51;
  // Description, cycle, amount, date, plus and minus account.
  static constexpr std::array<int, 6> kWidths = {20, 3, 10, 10, 4, 4};

  // Opens the copies and then the journal, creating either when missing.
  TransactionFiles(Storage& storage, std::string_view data_drive);

  Transaction read_transaction(int number);
  TransactionView view_transaction(int number);
  // The m-th auto-journal transaction, record m of the copies.
  Transaction read_auto_journal(int number);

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
  // The auto-journal copy of a correction: the copies' record whose number
  // is the transaction's, whatever auto_journal_count says.
  void write_auto_journal_correction(int number,
                                     const Transaction& transaction);

 private:
  RecordFile auto_journal_;
  RecordFile journal_;
};

}  // namespace tallix
