#pragma once

#include <optional>
#include <string>
#include <vector>

#include "figures/export/exports.hpp"

namespace tallix {

// What the command line asks for.
struct BooksCommand {
  enum class Kind {
    kHelp,
    kVersion,
    kBalance,
    kActivity,
    kCheck,
    kExport,
    kIncome,
    kBalanceSheet,
    kBudget,
    kImport,
    kHistory,
    kPack,
    kReconciliation,
  };
  Kind kind = Kind::kHelp;
  std::string folder = ".";  // -C DIR
  // --cycle N (0 to 12; income and budget 1 to 12), when given.
  std::optional<int> cycle;
  bool csv = false;           // --csv
  bool compare = false;       // income, balance-sheet --compare
  bool year_to_date = false;  // income --compare --ytd
  bool months = false;        // income --months
  std::string account;        // activity NUMBER, history --account NUMBER,
                              // reconciliation NUMBER
  int transaction = 0;        // history N
  ExportFormat format = ExportFormat::kHledger;
  std::optional<std::string> output;  // export, pack -o FILE
  bool skip_bad = false;              // export --skip-bad
  std::string currency;               // export --currency CODE
  bool budget = false;                // export hledger --budget
  std::string csv_file;               // import FILE.csv
  std::string rules_file;             // import --rules RULES
  bool dry_run = false;               // import --dry-run
  bool undo = false;                  // import --undo
  std::optional<int> year;            // import --year YYYY
};

// The command line read, or the usage error to tell.
struct ParsedCommand {
  std::optional<BooksCommand> command;
  std::string error;
};

// The words after the program's name.
ParsedCommand parse_books_command(const std::vector<std::string>& words);

// The usage lines, for --help and for a usage error.
extern const char* const kBooksUsage;

}  // namespace tallix
