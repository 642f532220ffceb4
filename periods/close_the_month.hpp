#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tallix {

class Figures;
struct PeriodsBooks;
struct ProgramContext;

// What the close of cycle N writes into field N of the year-to-date
// records: one text per account record 1 to account_count, or the accounts
// whose figure does not fit the field (then nothing may be written).
struct MonthClose {
  std::vector<std::string> fields;    // record r at r - 1
  std::vector<std::string> too_wide;  // account numbers as stored
};
MonthClose month_close_fields(const Figures& figures, int cycle);

// Option 1: shows what the close of the current cycle N involves and, on
// Y, writes each account's activity of cycle N into field N of its
// year-to-date record, then current_cycle N + 1; then offers the
// auto-journal for the new cycle.
void close_the_month(ProgramContext& context, PeriodsBooks& books);

}  // namespace tallix
