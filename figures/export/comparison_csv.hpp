#pragma once

#include "figures/export/csv_row.hpp"
#include "figures/listings/text_sink.hpp"
#include "figures/statements/year_comparison.hpp"

namespace tallix {

// A comparison as CSV (RFC 4180, CRLF, UTF-8): account,name,section,
// this_year,last_year,change,percent. Each account a row in its section
// ("income", "assets", ...; the equity's named lines with an empty account);
// each total a row with an empty account, its name and the section "total",
// the last line last. A year without the account, and a percent without a
// figure of last year other than 0, are empty.
void write_year_comparison_csv(const YearComparison& comparison,
                               TextSink& sink);
// The same rows, each the fields of one CSV row, the column names first.
void year_comparison_rows(const YearComparison& comparison, RowSink& rows);

}  // namespace tallix
