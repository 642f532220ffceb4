#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "books/year_end.hpp"
#include "figures/model/amount.hpp"
#include "figures/model/chart.hpp"

namespace tallix {

// The year-end close as the figures make it: what stops it, the accounts
// it may close into, and the files of both years. The periods program asks
// the questions (periods/close_the_year.cpp); books/year_end.hpp writes
// the files in the close's crash order.

class Figures;

// Why the books cannot be closed as they stand: the problems of the check
// that change figures (an amount or beginning balance that is no plain
// decimal, a side posted to "Accounts not on file", a count beyond its
// records), one line each. None: the year can be closed.
std::vector<std::string> figures_problems(const Figures& figures);

// The chart line of an account that can take the retained earnings: in the
// LIABILITY range (an equity account, when the books have an equity range),
// not deleted, not a title, with a record of its own.
std::optional<ChartLine> retained_earnings_line(
    const Figures& figures, const std::string& typed_number);

// The chart line of a drawings account: an equity account of the books'
// range, not deleted, not a title, with a record of its own, and none of
// `taken` (the retained earnings account and the drawings named before).
std::optional<ChartLine> drawings_line(const Figures& figures,
                                       const std::string& typed_number,
                                       const std::vector<ChartLine>& taken);

// The balance of an account at the end of the year, credit positive, as the
// new year opens it.
Amount year_end_balance(const Figures& figures, ChartLine line);

// The files of the closed year and of the new one (YearClose, year_end.hpp),
// made from the books as they stand: `storage` gives the bytes of the files;
// `retained_line` is the chart line of the retained earnings account, which
// takes the year's net income and the balance of each of the
// `drawings_lines`, which open the new year at 0; `year` the year closed.
class Storage;
YearClose make_year_close(Storage& storage, const Figures& figures,
                          ChartLine retained_line, int year,
                          const std::vector<ChartLine>& drawings_lines = {});

}  // namespace tallix
