#include "tallix-books/command_reading.hpp"

#include <array>

namespace tallix {

namespace {

using Kind = BooksCommand::Kind;

struct KindReading {
  Kind kind;
  CommandReading reading;
};

// Only the check (which names a budget that is no plain decimal), the
// budget report, the pack and the budget export read the budgets; the
// balance and the statements count each transaction as they read it, and
// keep none; the import matches its rows with the journal and leaves the
// budgets unread. A command not named reads the budgets and keeps the
// journal.
constexpr std::array<KindReading, 9> kReadings = {{
    {Kind::kBalance, {BudgetReading::kLeaveUnread, JournalKept::kNone}},
    {Kind::kActivity, {BudgetReading::kLeaveUnread, JournalKept::kPosted}},
    {Kind::kReconciliation,
     {BudgetReading::kLeaveUnread, JournalKept::kPosted}},
    {Kind::kIncome, {BudgetReading::kLeaveUnread, JournalKept::kNone}},
    {Kind::kBalanceSheet, {BudgetReading::kLeaveUnread, JournalKept::kNone}},
    {Kind::kBudget, {BudgetReading::kRead, JournalKept::kNone}},
    {Kind::kPack, {BudgetReading::kRead, JournalKept::kNone}},
    {Kind::kExport, {BudgetReading::kLeaveUnread, JournalKept::kPosted}},
    {Kind::kImport, {BudgetReading::kLeaveUnread, JournalKept::kPosted}},
}};

}  // namespace

CommandReading command_reading(const BooksCommand& command) {
  CommandReading reading;
  for (const KindReading& entry : kReadings) {
    if (entry.kind == command.kind) reading = entry.reading;
  }
  // The hledger export of the budgets is the one export that reads them.
  if (command.kind == Kind::kExport && command.budget) {
    reading.budgets = BudgetReading::kRead;
  }
  return reading;
}

}  // namespace tallix
