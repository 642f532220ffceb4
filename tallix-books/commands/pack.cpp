#include "tallix-books/commands/pack.hpp"

#include <optional>

#include "books/year_end.hpp"
#include "common/machine/cp437.hpp"
#include "common/machine/error_stop.hpp"
#include "figures/export/owner_pack.hpp"
#include "figures/last_year.hpp"
#include "tallix-books/output_file.hpp"

namespace tallix {

namespace {

// Last year's books, read as the comparisons read them: none without a
// closed year to compare with; one that cannot be read is named on the
// error stream, and the pack goes without the comparison.
std::optional<Figures> last_year_books(const Figures& figures, Storage& books,
                                       BooksCommandWorld& world) {
  const std::optional<int> year = year_to_compare(figures, books);
  if (!year) return std::nullopt;
  LoadResult loaded;
  try {
    loaded = load_closed_year(books, *year);
  } catch (const ErrorStop& stop) {
    loaded.unreadable =
        BooksUnreadable{Unreadable::kFileError, "", stop.message()};
  }
  if (!loaded.books) {
    world.err.write("tallix-books: " + closed_year_folder(*year) + ": " +
                    cp437_to_utf8(loaded.unreadable->message) +
                    ": the pack has no comparison with last year\n");
    return std::nullopt;
  }
  return Figures(std::move(*loaded.books), JournalKept::kNone);
}

}  // namespace

BooksExit run_pack(const std::string& output, int cycle, const Figures& figures,
                   Storage& books, BooksCommandWorld& world) {
  const std::string why = refused_output(output, figures, books, world);
  if (!why.empty()) {
    world.err.write("tallix-books: -o " + output + ": " + why +
                    "; nothing written\n");
    return BooksExit::kUsage;
  }
  const std::optional<Figures> last_year =
      last_year_books(figures, books, world);
  StringSink page;
  write_owner_pack(figures, last_year ? &*last_year : nullptr, cycle,
                   world.today, page);
  return write_output_file(output, page.text(), world);
}

}  // namespace tallix
