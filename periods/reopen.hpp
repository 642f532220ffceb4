#pragma once

namespace tallix {

struct PeriodsBooks;
struct ProgramContext;

// Option 5: undoes the last month-end close (current_cycle back one), or
// says there is nothing to reopen.
void reopen(ProgramContext& context, PeriodsBooks& books);

}  // namespace tallix
