#pragma once

#include <string_view>

#include "transactions/after_option.hpp"

namespace tallix {

struct TransactionBooks;
struct ProgramContext;

// Option 4: every stored transaction, 1 to transaction_count, with the
// names of its accounts, then the plus total, the minus total and the
// balance check; on the screen six transactions a page, or on the printer
// in one run.
AfterOption activity_report(ProgramContext& context, TransactionBooks& books);

// One addition to a total of the activity report: the total widened to
// double, the amount's value in double precision added, the sum rounded
// back to single. The amount may lie beyond the single range (or even the
// double range: infinite); a sum beyond it is the error stop "Overflow".
float add_to_total(float total, std::string_view amount);
// The same with the amount's value already read in double precision.
float add_to_total(float total, double amount);

}  // namespace tallix
