/*
 * Works out which year a set of books covers. A folder named after a closed year is the first
 * evidence, since the open year follows the newest one closed; only without such a folder are the
 * dates of the transactions counted. Two searches read the same folder names: one accepts only
 * real folders of the user's own, the other goes by the name alone.
 */
#include "figures/books_year.hpp"

#include <map>
#include <string>
#include <vector>

#include "common/records/storage.hpp"
#include "figures/figures.hpp"

namespace tallix {

namespace {

// The year of a name "YEAR-YYYY" (any case, as the disks of the books match
// names); none for any other name, "YEAR-2024.new" among them.
std::optional<int> closed_year_named(const std::string& name) {
  constexpr std::string_view kPrefix = "YEAR-";
  // The exact length keeps out longer names and holds the year to four digits, so the sum below
  // cannot overflow an int.
  if (name.size() != kPrefix.size() + 4) return std::nullopt;
  for (std::size_t i = 0; i < kPrefix.size(); ++i) {
    const char c = name[i];
    const char upper =
        c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    if (upper != kPrefix[i]) return std::nullopt;
  }
  int year = 0;
  for (std::size_t i = kPrefix.size(); i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return std::nullopt;
    year = year * 10 + (name[i] - '0');
  }
  return year;
}

}  // namespace

std::optional<int> newest_own_closed_year(const Storage& storage) {
  std::optional<int> newest;
  for (const std::string& name : storage.names_in(".")) {
    const std::optional<int> year = closed_year_named(name);
    // Names that cannot raise the result are passed over before their standing is asked for.
    if (!year || (newest && *year <= *newest)) continue;
    // Another user's folder, or a link, says nothing of these books.
    const std::optional<Standing> standing = storage.standing(name);
    if (!standing || standing->link || !standing->users_own ||
        standing->kind != FileKind::kFolder) {
      continue;
    }
    newest = year;
  }
  return newest;
}

// Looks at no standing, so a link YEAR-2025 beside an own folder YEAR-2024 gives 2025 here but
// 2024 above.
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
    // The map runs from the earliest year up, so on equal counts the later year wins: 2023 and
    // 2024 with five dates each give 2024. Without any dated transaction the result stays empty.
    if (count >= most) {
      most = count;
      year = named;
    }
  }
  return year;
}

std::optional<int> books_year(const Figures& figures, const Storage& storage) {
  if (const std::optional<int> closed = newest_own_closed_year(storage)) {
    return *closed + 1;
  }
  return year_of_most_dates(figures);
}

}  // namespace tallix
