#pragma once

#include "book_screens/transaction_field_entry.hpp"
#include "books/account_files.hpp"
#include "books/closed_cycles.hpp"
#include "books/transaction_files.hpp"
#include "common/records/master_record.hpp"

namespace tallix {

class Storage;

// What the program holds from one re-start point to the next: the master
// file with its record as read (the counts advance as transactions are
// saved), the account file and its index (read only), and the two
// transaction files. Everything is opened afresh at each re-start point and
// closed when the pass through the menu ends, so every option sees the
// counts the one before it wrote.
struct TransactionBooks {
  // Reads the master record (a damaged count stops the program before
  // anything is written), then opens TALLIX.dat, TALLIX.key, TLajor.DAT
  // and TLtran.DAT on its data drive, in that order.
  explicit TransactionBooks(Storage& storage)
      : master(storage),
        working_cycle(master.read_to_write().current_cycle),
        accounts(storage, master.record().data_drive,
                 AccountFiles::Use::kLookUpOnly),
        transactions(storage, master.record().data_drive),
        closed(read_closed_cycles(storage, master.record().data_drive)) {}

  MasterFile master;
  // The cycle new transactions get: current_cycle as read, or the answer to
  // the cycle question of option 1. It is never written back.
  float working_cycle = 0.0F;
  AccountFiles accounts;
  TransactionFiles transactions;
  // The cycles the month-end close has closed: no transaction goes into
  // them, and none of theirs is changed.
  ClosedCycles closed;
};

// The accounts the transaction form looks up: the index records 1 to
// account_count as read.
inline FormAccounts form_accounts(TransactionBooks& books) {
  return FormAccounts{books.accounts, books.master.record().account_count};
}

}  // namespace tallix
