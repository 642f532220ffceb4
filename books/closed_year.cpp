/*
 * Writes the mark of a closed year and finds out whether the storage's own folder is such a year.
 * Whatever stands under the mark's name decides first: the folder is then closed, its year taken
 * from the mark, else from the folder's name, else 0. With no mark, the folder's name counts only
 * if a master file lies there too.
 */
#include "books/closed_year.hpp"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "books/book_file_names.hpp"
#include "common/records/master_record.hpp"
#include "common/records/storage.hpp"

namespace tallix {

namespace {

constexpr std::size_t kMostMarkBytes = 64;

// "1986" from the four digits at the start of the text.
std::optional<int> year_of(std::string_view text) {
  if (text.size() < 4) return std::nullopt;
  int year = 0;
  for (const char c : text.substr(0, 4)) {
    if (c < '0' || c > '9') return std::nullopt;
    year = year * 10 + (c - '0');
  }
  return year;
}

}  // namespace

std::string closed_year_mark_text(int year) {
  return std::to_string(year) + "\n";
}

void mark_closed_year(Storage& storage, const std::string& folder, int year) {
  const std::string text = closed_year_mark_text(year);
  const std::string name = folder + "/" + kClosedYearMark;
  storage.replace(name, std::vector<std::uint8_t>(text.begin(), text.end()));
  storage.make_read_only(name);
}

void mark_closed_years_beside(Storage& storage) {
  for (const std::string& name : storage.names_in(".")) {
    const std::optional<int> year = closed_year_named(name);
    if (!year) continue;
    const std::optional<Standing> standing = storage.standing(name);
    // A link is passed over, so no mark is written through it into a folder elsewhere.
    if (!standing || standing->link || standing->kind != FileKind::kFolder ||
        !standing->users_own) {
      continue;
    }
    // A mark already there is left as it is, so a second run changes nothing in that folder.
    if (storage.exists(name + "/" + kClosedYearMark) ||
        !storage.exists(name + "/" + MasterFile::kName)) {
      continue;
    }
    mark_closed_year(storage, name, *year);
  }
}

// A mark that is no file of the user's own still stops every write (writing
// nothing is the safe side), but only the user's own is read for its year.
std::optional<int> closed_year_of_books(Storage& storage) {
  const std::optional<std::string> folder = storage.own_folder_name();
  const std::optional<int> named =
      folder ? closed_year_named(*folder) : std::nullopt;
  if (const std::optional<Standing> mark = storage.standing(kClosedYearMark)) {
    std::optional<int> marked;
    if (!mark->link && mark->kind == FileKind::kRegular && mark->users_own) {
      if (const std::unique_ptr<WholeFile> whole =
              storage.read_whole(kClosedYearMark, kMostMarkBytes)) {
        const std::span<const std::uint8_t> bytes = whole->bytes();
        // The temporary string lives until the call returns, and only a number comes back, so no
        // view outlasts its bytes.
        marked = year_of(std::string(bytes.begin(), bytes.end()));
      }
    }
    // A year of 0 still means closed books, so callers must test whether there is a value, not
    // whether the year is above 0.
    return marked.value_or(named.value_or(0));
  }
  if (named && storage.exists(MasterFile::kName)) return named;
  return std::nullopt;
}

}  // namespace tallix
