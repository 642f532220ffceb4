#pragma once

#include "common/records/master_record.hpp"

namespace tallix {

class Storage;

// What an option of the menu works on: the master file with its record as
// read, the one copy every write of the cycle or a count goes through, and
// the files of the current folder, for the data files the option opens
// itself. Made anew at every pass through the menu.
struct PeriodsBooks {
  explicit PeriodsBooks(Storage& storage_of_books)
      : storage(storage_of_books), master(storage_of_books) {
    // A damaged count stops the program before anything is written.
    master.read_to_write();
  }

  Storage& storage;
  MasterFile master;
};

}  // namespace tallix
