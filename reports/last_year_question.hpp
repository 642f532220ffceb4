#pragma once

#include <optional>

#include "common/screens/program_context.hpp"
#include "figures/model/figures.hpp"
#include "figures/statements/year_comparison.hpp"

namespace tallix {

// When a closed year stands before the books' year, asks "Compare with
// last year (Y/N) - " in the prompt box; Y reads that year's books as a
// comparison counts them (read_closed_year: a file that cannot
// be read is the error stop the books themselves give) and, for the income
// statement, asks "(C)ycle alone or (Y)ear to date - ". None for no closed
// year or N; a closed year that holds no books says "** No closed year to
// compare with **" and waits for a key. Last year's books are gone when it
// returns: only the comparison is kept.
std::optional<YearComparison> ask_income_comparison(ProgramContext& context,
                                                    const Figures& figures,
                                                    int cycle);
std::optional<YearComparison> ask_balance_sheet_comparison(
    ProgramContext& context, const Figures& figures, int through_cycle);

}  // namespace tallix
