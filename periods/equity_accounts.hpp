#pragma once

#include <optional>
#include <string_view>

#include "books/equity_range_record.hpp"

namespace tallix {

class Console;
struct PeriodsBooks;
struct ProgramContext;

// The answer to "Equity accounts from # - ": empty is no equity accounts, a
// whole number from 1001 to 2000 the first of them; none for anything else.
std::optional<EquityRange> equity_range_answer(std::string_view answer);

// Asks "Equity accounts from # - " in the prompt box, the range as it
// stands below it; an answer refused beeps and is asked again. A range that
// changes is written to EQUITY.dat on the data drive at once.
void equity_accounts(ProgramContext& context, PeriodsBooks& books);

}  // namespace tallix
