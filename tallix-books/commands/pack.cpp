#include "tallix-books/commands/pack.hpp"

#include <optional>
#include <string>

#include "books/year_end.hpp"
#include "common/machine/cp437.hpp"
#include "common/machine/error_stop.hpp"
#include "figures/export/owner_pack.hpp"
#include "figures/last_year.hpp"
#include "tallix-books/output_file.hpp"

namespace tallix {

namespace {

// Last year's books as the pack reads them, or why it goes without them.
struct LastYear {
  std::optional<Figures> figures;
  std::string left_out;  // why there is no comparison; empty: nothing to say
};

// Last year's books, read as the comparisons read them: none without a
// closed year to compare with; a YEAR folder that a comparison refuses (a
// link, another user's) or that cannot be read is named on the error
// stream and in the pack, which goes without the comparison.
LastYear last_year_books(const Figures& figures, Storage& books,
                         BooksCommandWorld& world) {
  LastYear last_year;
  const auto leave_out = [&](const std::string& why) {
    last_year.left_out = why;
    world.err.write("tallix-books: " + why +
                    ": the pack has no comparison with last year\n");
  };
  const std::optional<int> year = year_to_compare(figures, books);
  if (!year) {
    const std::string refused = refused_year_to_compare(figures, books);
    if (!refused.empty()) leave_out(refused);
    return last_year;
  }
  LoadResult loaded;
  try {
    loaded = load_closed_year(books, *year);
  } catch (const ErrorStop& stop) {
    loaded.unreadable =
        BooksUnreadable{Unreadable::kFileError, "", stop.message()};
  }
  if (!loaded.books) {
    leave_out(closed_year_folder(*year) + ": " +
              cp437_to_utf8(loaded.unreadable->message));
    return last_year;
  }
  last_year.figures.emplace(std::move(*loaded.books), JournalKept::kNone);
  return last_year;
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
  const LastYear last_year = last_year_books(figures, books, world);
  StringSink page;
  write_owner_pack(figures, last_year.figures ? &*last_year.figures : nullptr,
                   last_year.left_out, cycle, world.today, page);
  return write_output_file(output, page.text(), world);
}

}  // namespace tallix
