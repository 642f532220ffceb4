/*
 * Settles which year the books are in: a closed year in storage decides first, and the journal's
 * dates are counted only when there is none.
 */
#include "figures/model/books_year.hpp"

#include <map>
#include <string>
#include <vector>

#include "books/book_file_names.hpp"
#include "books/year_end.hpp"
#include "common/records/storage.hpp"
#include "figures/model/figures.hpp"

namespace tallix {

std::optional<int> newest_closed_year_name(const Storage& storage) {
  std::optional<int> newest;
  for (const std::string& name : storage.names_in(".")) {
    const std::optional<int> year = closed_year_named(name);
    if (year && (!newest || *year > *newest)) newest = year;
  }
  return newest;
}

std::optional<int> year_of_most_dates(const Figures& figures) {
  std::map<int, int> years;
  for (const PostedTransaction& posted : figures.transactions()) {
    if (posted.date) ++years[posted.date->year];
  }
  std::optional<int> year;
  int most = 0;
  for (const auto& [named, count] : years) {
    // The map runs from the earliest year up, so `>=` gives a tie to the later year: three dates
    // each in 2025 and 2026 give 2026.
    if (count >= most) {
      most = count;
      year = named;
    }
  }
  return year;
}

std::optional<int> books_year(const Figures& figures, const Storage& storage) {
  if (const std::optional<int> closed = newest_closed_year(storage)) {
    return *closed + 1;
  }
  return year_of_most_dates(figures);
}

}  // namespace tallix
