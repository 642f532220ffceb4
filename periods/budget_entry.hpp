#pragma once

namespace tallix {

struct PeriodsBooks;
struct ProgramContext;

// Option 3: the budget of each account, month by month, into BUDGET.dat.
void enter_budgets(ProgramContext& context, PeriodsBooks& books);

}  // namespace tallix
