#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "books/closed_cycles.hpp"
#include "books/cycle.hpp"
#include "books/reconcile_mark_record.hpp"
#include "books/transaction_files.hpp"
#include "figures/model/figures.hpp"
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

// Where a transaction the import stores comes from and goes to: the chart
// lines of its plus and minus account, and the line of its CSV record.
struct ImportedSides {
  ChartLine plus_line;
  ChartLine minus_line;
  int csv_line = 0;
  // The side of account1, the bank's account: the minus side of a row
  // whose amount is negative, else the plus side.
  TransactionSide account1_side = TransactionSide::kPlus;
};

// A row the books already hold: the line of its CSV record, the row as it
// would be stored, the number of the transaction it matches, and the side
// of account1 there.
struct RowOnFile {
  int csv_line = 0;
  Transaction row;
  int number = 0;
  TransactionSide account1_side = TransactionSide::kPlus;
};

// What importing a CSV would do, worked out before anything is written.
struct ImportPlan {
  std::vector<Transaction> to_store;  // in the order they are stored
  std::vector<ImportedSides> sides;   // beside each one to store
  int already_on_file = 0;
  std::vector<RowOnFile> on_file;  // those rows, in date order
  std::vector<RowFault> faults;    // in the order of the CSV; any: none stored
  std::optional<CsvFault> csv_fault;  // the CSV itself cannot be read
  // The balance of the CSV's newest row by date (equal dates: the last as
  // hledger orders them), when the fields list names one.
  std::optional<std::string> last_balance;
  // The chart line of account1 of the last row, for the balance beside it.
  std::optional<ChartLine> account1_line;
};

struct ImportOptions {
  std::optional<Cycle> cycle;  // --cycle N; none: each row's month
  // The books' year, which each row's date must name when no cycle is
  // given; none: any year.
  std::optional<int> year;
  // The time the patterns may take on one row, and the clock in seconds it
  // is measured by (none: no bound). A row whose matching runs out of it is
  // a fault of its own, so that rules that would hang are told, not waited
  // for.
  std::function<double()> seconds_now;
  double most_seconds_per_row = 1.0;
  // The cycles the month-end close has closed: no row goes into one (books
  // without the record: no row below the current cycle).
  ClosedCycles closed;
};

// Reads every row of the CSV text by the rules and checks it against the books:
// the date by the date format, the amount, both accounts by the entry rules
// (and not the same on both sides), the year of the options and the cycles
// still open, the room left. Rows the books already hold (same date, amount and
// accounts, counted within each such group) are left out.
ImportPlan plan_import(const Figures& figures, const CsvRules& rules,
                       std::string_view csv, const ImportOptions& options);

}  // namespace tallix
