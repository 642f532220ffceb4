#pragma once

#include <optional>
#include <string>
#include <vector>

#include "books/transaction_files.hpp"
#include "figures/figures.hpp"
#include "import/csv_records.hpp"
#include "import/csv_rules.hpp"

namespace tallix {

// A row of the CSV that cannot be imported: the line its record starts on,
// the text at fault, and why.
struct RowFault {
  int line = 0;
  std::string text;
  std::string why;
};

// A transaction the import stores, with the names of its two accounts as
// the activity report shows them (16 characters each).
struct ImportedTransaction {
  Transaction transaction;
  std::string plus_name;
  std::string minus_name;
  int csv_line = 0;
};

// What importing a CSV would do, worked out before anything is written.
struct ImportPlan {
  std::vector<ImportedTransaction> to_store;  // in the order they are stored
  int already_on_file = 0;
  std::vector<RowFault> faults;  // in the order of the CSV; any: none stored
  // The CSV's last balance, when the fields list names one.
  std::optional<std::string> last_balance;
  // The chart line of account1 of the last row, for the balance beside it.
  std::optional<int> account1_line;
};

struct ImportOptions {
  int cycle = 0;  // --cycle N; 0: each row's month
};

// Reads every row of the CSV by the rules and checks it against the books:
// the date by the date format, the amount, both accounts by the entry rules
// (and not the same on both sides), the year and the cycles still open, the
// room left. Rows the books already hold (same date, amount and accounts,
// counted within each such group) are left out.
ImportPlan plan_import(const Figures& figures, const CsvRules& rules,
                       const std::vector<CsvRecord>& records,
                       const ImportOptions& options);

}  // namespace tallix
