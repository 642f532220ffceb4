#pragma once

#include <optional>
#include <string>
#include <vector>

#include "books/closed_cycles.hpp"
#include "figures/model/figures.hpp"

namespace tallix {

// The check of the books: one line per problem, accounts by record number,
// then index entries, then transactions by number, then the lines of the
// listings that are no account, then the files. Each line
// names what it is about, then what is wrong and the text at fault:
//   Account record 12 (number 20): the number of account record 2 again; it
//   is never found
//   Index entry 7: record number " 0   " is damaged
//   Transaction 21: amount "1,250.00" is not a plain decimal (counts as 1)
//   Totals: figure 13580245.123456789 is wider than the screen's column of
//   17 (shown there as *)
//   Income statement NET INCOME: figure -12345678.000000000 is wider than
//   the screen's column of 17 (shown there as *)
//   Budget report NET INCOME: figure 9999900000% is wider than the budget
//   report's % column of 8 (shown there as *)
//   TALLIX.dat: readable by other users (chmod 600)
// Clean books give no line at all. Lines are code page 437 text.
std::vector<std::string> check_books(const Figures& figures);
// The same with the year-to-date records of the books (load_year_to_date):
// a month the record of closed cycles says is closed whose field no longer
// agrees with the transactions of that cycle is a problem too.
//   Account record 2 (number 110): year-to-date field 3 "1200" but the
//   transactions of cycle 3 give 1350
std::vector<std::string> check_books(
    const Figures& figures, const RecordList<YearToDateRecord>& year_to_date,
    const ClosedCycles& closed);

// The cycles before the current one that Close the Month never closed (all
// of them, in books without the record), which have no year-to-date
// figures to compare; a line of their own, no problem:
//   Cycles 1 to 3 were never closed by Close the Month: no year-to-date
//   figures for them
std::optional<std::string> cycles_never_closed(const Figures& figures,
                                               const ClosedCycles& closed);

}  // namespace tallix
