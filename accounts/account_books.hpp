#pragma once

#include "books/account_files.hpp"
#include "common/records/master_record.hpp"

namespace tallix {

class Storage;

// What the screens between two menu re-entries work on: the master file with
// its record as read (account_count advances as accounts are added), and the
// four account files on the drive it names. Made anew at every menu
// re-entry, so that every option sees the count the previous one wrote; the
// files close when it goes.
struct AccountBooks {
  explicit AccountBooks(Storage& storage)
      : master(storage),
        files(storage, master.read_to_write().data_drive,
              AccountFiles::Use::kMaintenance) {}

  MasterFile master;
  AccountFiles files;
};

}  // namespace tallix
