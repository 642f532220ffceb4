#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "books/bank_statement_record.hpp"
#include "books/brought_forward_record.hpp"
#include "books/reconcile_mark_record.hpp"
#include "common/records/record_file.hpp"

namespace tallix {

class Storage;

// What the reconciliation holds on file: every mark (by transaction and
// side, in record order) and the finished statements in the order they
// were finished.
// A record of TLbfwd.DAT that holds something but is not read as an item.
struct ItemFault {
  int record = 0;
  std::string why;
};

struct ReconciliationOnFile {
  std::vector<ReconcileMark> marks;
  std::vector<BankStatement> statements;
  std::vector<BroughtForward> items;  // item k at k - 1
  // The records of the items' file not read: one at fault, and any that
  // holds something behind the first that holds no item.
  std::vector<ItemFault> item_faults;
};

// An item brought forward as it is to be written: its record number.
struct ItemWrite {
  int record = 0;
  BroughtForward item;
};

// The two files read to read only, for the readers of the books: a file
// that is not there holds nothing.
ReconciliationOnFile read_reconciliation(Storage& storage,
                                         std::string_view data_drive);

// The marks and statements from the files' bytes (what both readings share).
std::vector<ReconcileMark> marks_of(std::span<const std::uint8_t> bytes);
std::vector<BankStatement> statements_of(std::span<const std::uint8_t> bytes);
std::vector<BroughtForward> items_of(std::span<const std::uint8_t> bytes);
std::vector<ItemFault> item_faults_of(std::span<const std::uint8_t> bytes);

// TLmark.DAT, TLstmt.DAT and TLbfwd.DAT on the data drive, created when
// missing, for the writers under the books' lock. Every write of the
// reconciliation goes through here, so its order of writes and syncs is written
// once:
//   - a batch of marks (and of the items' own marks) is written whole and
//     synced once;
//   - a statement is finished by its marks (each now reconciled on it),
//     written and synced, and then by the one write of its record, synced:
//     a stop before that write leaves marks that name a statement not on
//     file, which read as cleared.
class ReconciliationFiles {
 public:
  ReconciliationFiles(Storage& storage, std::string_view data_drive);

  ReconciliationOnFile read();

  void write_marks(std::span<const ReconcileMark> marks,
                   std::span<const ItemWrite> items = {});
  // The places of these marks emptied (one batch, one sync): their sides
  // hold no mark.
  void remove_marks(std::span<const ReconcileMark> marks);
  void finish_statement(std::span<const ReconcileMark> marks,
                        const BankStatement& statement,
                        std::span<const ItemWrite> items = {});
  // New items behind the last one, synced.
  void add_items(std::span<const BroughtForward> items);

 private:
  // Each file is opened (and made, when missing) only when it is first
  // written: a file of the books that was never written is not there.
  RecordFile& mark_file();
  RecordFile& statement_file();
  RecordFile& item_file();

  Storage& storage_;
  std::string data_drive_;
  std::optional<RecordFile> marks_;
  std::optional<RecordFile> statements_;
  std::optional<RecordFile> items_;
};

}  // namespace tallix
