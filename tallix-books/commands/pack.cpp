#include "tallix-books/commands/pack.hpp"

#include <optional>
#include <string>

#include "books/year_end.hpp"
#include "common/machine/cp437.hpp"
#include "common/machine/error_stop.hpp"
#include "figures/export/owner_pack.hpp"
#include "figures/model/last_year.hpp"
#include "tallix-books/output_file.hpp"

namespace tallix {

namespace {

// This year beside last year as the pack shows it, or why it goes without.
struct LastYear {
  std::optional<PackComparison> comparison;
  std::string left_out;  // why there is no comparison; empty: nothing to say
};

// Last year's books, read as the comparisons read them and compared at
// once: only the comparison is kept, so that last year's books are gone
// before the page is made. None without a closed year to compare with; a
// YEAR folder that a comparison refuses (a link, another user's) or that
// cannot be read is named on the error stream and in the pack, which goes
// without the comparison.
LastYear compared_with_last_year(int cycle, const Figures& figures,
                                 Storage& books, BooksCommandWorld& world) {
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
  FiguresReading reading;
  try {
    reading = read_closed_year(books, *year);
  } catch (const ErrorStop& stop) {
    reading.unreadable =
        BooksUnreadable{Unreadable::kFileError, "", stop.message()};
  }
  if (!reading.figures) {
    leave_out(closed_year_folder(*year) + ": " +
              cp437_to_utf8(reading.unreadable->message));
    return last_year;
  }
  last_year.comparison = compare_for_pack(figures, *reading.figures, cycle);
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
  const LastYear last_year =
      compared_with_last_year(cycle, figures, books, world);
  // The page goes into the file as it is made.
  return write_output_file(
      output,
      [&](TextSink& page) {
        write_owner_pack(
            figures, last_year.comparison ? &*last_year.comparison : nullptr,
            last_year.left_out, cycle, world.today, page);
      },
      world);
}

}  // namespace tallix
