#pragma once

#include "books/account_files.hpp"
#include "records/master_record.hpp"
#include "books/transaction_files.hpp"

namespace tallix {

class Storage;

// What the program holds from one re-start point to the next: the master
// file with the values read from it, the account file and its index (read
// only), and the two transaction files. Everything is opened afresh at each
// re-start point and closed when the pass through the menu ends, so every
// option sees the counts the one before it wrote.
struct OpenFiles {
  // Reads the master record, then opens TALLIX.dat, TALLIX.key, TLajor.DAT
  // and TLtran.DAT on its data drive, in that order.
  explicit OpenFiles(Storage& storage);

  MasterFile master_file;
  MasterRecord master;
  // The cycle new transactions get: current_cycle as read, or the answer to
  // the cycle question of option 1. It is never written back.
  float working_cycle = 0.0F;
  AccountFiles accounts;
  TransactionFiles transactions;
};

}  // namespace tallix
