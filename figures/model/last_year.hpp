#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "figures/model/figures.hpp"
#include "figures/model/figures_reading.hpp"

namespace tallix {

class Storage;

// What a comparison says when there is no last year to read.
inline constexpr std::string_view kNoYearToCompare =
    "** No closed year to compare with **";

// The closed year a comparison sets beside the books: the year before the
// books' year, when YEAR-YYYY/ of it stands beside the books as a folder of
// the user's own and no link. None when there is no such year.
std::optional<int> year_to_compare(const Figures& figures,
                                   const Storage& storage);

// Why the year before the books' year is not compared with although a name
// YEAR-YYYY stands for it ("YEAR-2026 is a link", "YEAR-2026 is a regular
// file, not a folder", "YEAR-2026 belongs to eve"); empty when no such name
// stands or it is a folder a comparison reads.
std::string refused_year_to_compare(const Figures& figures,
                                    const Storage& storage);

// The figures of a closed year (YEAR-YYYY/ of the storage's folder), its
// books read as books of their own, to read only, as a comparison counts
// them: without their budgets, no journal kept (each transaction counted as
// its record is read). A screen program takes figures_or_stop() of it:
// none when the year holds no books, else the stop it gives on the books.
FiguresReading read_closed_year(Storage& storage, int year);

}  // namespace tallix
