/*
 * Finds the closed year before the books' year, says why a name standing for it is refused, and
 * reads its figures. The first two look up the same folder name and make the same tests of link,
 * kind and owner, so a change to one needs the same change in the other.
 */
#include "figures/model/last_year.hpp"

#include "books/year_end.hpp"
#include "common/records/folder_within.hpp"
#include "common/records/storage.hpp"
#include "figures/model/books_year.hpp"

namespace tallix {

std::optional<int> year_to_compare(const Figures& figures,
                                   const Storage& storage) {
  const std::optional<int> year = books_year(figures, storage);
  if (!year) return std::nullopt;
  // Books of 2027 look for the closed year 2026 and for no earlier one.
  const int last = *year - 1;
  const std::optional<Standing> standing =
      storage.standing(closed_year_folder(last));
  if (!standing || standing->link || !standing->users_own ||
      standing->kind != FileKind::kFolder) {
    return std::nullopt;
  }
  return last;
}

std::string refused_year_to_compare(const Figures& figures,
                                    const Storage& storage) {
  // Books that cannot tell their year (no closed year of their own, no
  // journal kept to date them) would compare with the newest name there.
  std::optional<int> last = std::nullopt;
  if (const std::optional<int> year = books_year(figures, storage)) {
    last = *year - 1;
  } else {
    last = newest_closed_year_name(storage);
  }
  if (!last) return {};
  const std::string name = closed_year_folder(*last);
  const std::optional<Standing> standing = storage.standing(name);
  if (!standing) return {};
  // The first test that fails gives the words, so a link is reported as a link whatever its kind
  // or owner.
  if (standing->link) return name + " is a link";
  if (standing->kind != FileKind::kFolder) {
    return name + " is " + file_kind_name(standing->kind) + ", not a folder";
  }
  if (!standing->users_own) return name + " belongs to " + standing->owner;
  return {};
}

FiguresReading read_closed_year(Storage& storage, int year) {
  FolderWithin closed(storage, closed_year_folder(year));
  // With no journal kept, transactions() is empty here, so a caller counts this year through
  // trial_balance_as_read() or for_each_counted().
  return read_figures(closed, BudgetReading::kLeaveUnread, JournalKept::kNone);
}

}  // namespace tallix
