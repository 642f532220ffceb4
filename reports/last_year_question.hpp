#pragma once

#include <optional>

#include "common/screens/program_context.hpp"
#include "figures/figures.hpp"
#include "figures/year_comparison.hpp"

namespace tallix {

// When a closed year stands before the books' year, asks "Compare with
// last year (Y/N) - " in the prompt box; Y reads that year's books, each
// file to read only (a file that cannot be read is the error stop the books
// themselves give). None for no closed year or N; a closed year that holds
// no books says "** No closed year to compare with **" and waits for a key.
std::optional<Figures> ask_last_year(ProgramContext& context,
                                     const Figures& figures);

// "(C)ycle alone or (Y)ear to date - " in the prompt box: which figures of
// the income statement are compared.
IncomeSpan ask_income_span(Console& console);

}  // namespace tallix
