#pragma once

#include <optional>

namespace tallix {

class Figures;
class Storage;

// The year the books keep. After a year-end close it is the closed year
// plus one, from the newest closed year (YEAR-YYYY/) that is a folder of the
// user's own and no link: the journal is empty then, or holds the new
// year's first entries. With no closed year it is the year most of the
// journal's dates name. None when there is neither: the books cannot tell.
std::optional<int> books_year(const Figures& figures, const Storage& storage);

// (The newest closed year itself is newest_closed_year, books/year_end.hpp.)

// The newest year a name YEAR-YYYY of the books' folder names, whatever
// stands there (a link, a file, another user's folder); none without one.
std::optional<int> newest_closed_year_name(const Storage& storage);

// The year most of the journal's dates name (the later of two as many);
// none when no date reads.
std::optional<int> year_of_most_dates(const Figures& figures);

}  // namespace tallix
