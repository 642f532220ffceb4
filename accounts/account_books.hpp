#pragma once

#include "books/account_files.hpp"
#include "records/master_record.hpp"

namespace tallix {

class Storage;

// What the screens between two menu re-entries work on: the master file with
// its record as read, and the four account files on the drive it names.
// Made anew at every menu re-entry, so that every option sees the count the
// previous one wrote; the files close when it goes.
struct AccountBooks {
  explicit AccountBooks(Storage& storage)
      : master(storage),
        record(master.read()),
        files(storage, record.data_drive, AccountFiles::Use::kMaintenance) {}

  MasterFile master;
  MasterRecord record;  // account_count advances as accounts are added
  AccountFiles files;
};

}  // namespace tallix
