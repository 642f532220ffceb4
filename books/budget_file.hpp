#pragma once

#include <string_view>

#include "books/month_amounts_record.hpp"
#include "common/records/record_file.hpp"

namespace tallix {

class Storage;

// BUDGET.dat on the data drive: budget record n beside account record n.
class BudgetFile {
 public:
  BudgetFile(Storage& storage, std::string_view data_drive);

  // Record n as stored (a record beyond the end reads as zero bytes).
  BudgetRecord read(int record_number);
  // Writes record n whole, in one write, on the disk when this returns.
  void write(int record_number, const BudgetRecord& record);

 private:
  RecordFile file_;
};

}  // namespace tallix
