#pragma once

#include <string>
#include <string_view>

#include "figures/listings/text_sink.hpp"
#include "figures/model/calendar_date.hpp"
#include "figures/model/figures.hpp"
#include "figures/statements/year_comparison.hpp"

namespace tallix {

// This year beside last year as the pack shows it: the income statement's
// year to date and the balance sheet at the end of the pack's cycle. Made
// before the page is written, so that last year's books can go first.
struct PackComparison {
  YearComparison income;
  YearComparison balance_sheet;
};
PackComparison compare_for_pack(const Figures& figures,
                                const Figures& last_year, int cycle);

// The owner's pack: one HTML page (UTF-8, no script, nothing fetched, the
// style inside it) with the income statement and the budget report of
// cycle N, the balance sheet through cycle N, with the books of last year
// the year to date's income statement and the balance sheet at cycle N
// beside last year's (`comparison`), and the twelve months, each a table of
// exactly the fields of that statement's CSV, and the twelve cycles' income,
// expenses and net income as a chart drawn in SVG. The twelve months are those
// of cycles 1 to N: the cycles after N are empty and drawn without bars.
// Without a comparison, `no_comparison` (UTF-8, when not empty) says
// why in the place of the comparison. Printed, each statement starts a page
// of its own. Every text from the books is escaped.
void write_owner_pack(const Figures& figures, const PackComparison* comparison,
                      std::string_view no_comparison, int cycle,
                      const CalendarDate& today, TextSink& sink);

// A text as HTML shows it: & < > " and ' as their references.
std::string html_escaped(std::string_view text);

}  // namespace tallix
