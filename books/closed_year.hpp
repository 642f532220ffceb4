#pragma once

#include <optional>
#include <string>

namespace tallix {

class Storage;

// A closed year's folder, YEAR-YYYY/, is read only. The year-end close
// writes a mark of its own into it (its year, "1986" and a new line) before
// it takes its name, beside the modes of its files, which stop no one who
// runs as root. A program finds it is working in a closed year when the
// folder of the books holds that mark, or when the folder itself is named
// YEAR-YYYY and holds a master file (a year closed before the mark was
// written).
inline constexpr const char* kClosedYearMark = "CLOSED-YEAR";

// The mark's bytes for `year`.
std::string closed_year_mark_text(int year);

// Writes the mark into `folder` (the closed year in making), synced and
// readable by its owner only.
void mark_closed_year(Storage& storage, const std::string& folder, int year);

// Marks every closed year beside the books that has no mark yet (one
// closed before the mark was written): a folder YEAR-YYYY/ of the user's
// own, no link, that holds a master file.
void mark_closed_years_beside(Storage& storage);

// The year of the closed books the storage's folder holds; none when they
// are live books (or no books at all).
std::optional<int> closed_year_of_books(Storage& storage);

}  // namespace tallix
