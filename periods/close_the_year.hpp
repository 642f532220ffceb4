#pragma once

namespace tallix {

struct PeriodsBooks;
struct ProgramContext;

// Option 4: closes the year at cycle 12.
void close_the_year(ProgramContext& context, PeriodsBooks& books);

}  // namespace tallix
