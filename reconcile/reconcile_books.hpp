#pragma once

#include <optional>
#include <string>

#include "books/reconciliation_files.hpp"
#include "figures/model/figures.hpp"

namespace tallix {

class Storage;

// The books as they stand, with every figure and the reconciliation's
// files.
struct ReconcileBooks {
  Figures figures;
  ReconciliationOnFile on_file;
  std::string data_drive;
};

// Read afresh, the master record to write; none when the books cannot be
// read (the stop is shown), before anything is written.
std::optional<ReconcileBooks> read_books(Storage& storage);

}  // namespace tallix
