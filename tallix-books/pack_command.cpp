/*
 * Builds the owner's pack and writes it to the file -o names. The output path is judged first, so
 * a refused one ends the run before last year's books are looked for. Those books are optional:
 * when they are missing or unusable, the pack is still made, without the comparison.
 */
#include "tallix-books/pack_command.hpp"

#include <optional>

#include "books/year_end.hpp"
#include "common/machine/cp437.hpp"
#include "common/machine/error_stop.hpp"
#include "figures/books_year.hpp"
#include "figures/export/owner_pack.hpp"
#include "tallix-books/output_file.hpp"

namespace tallix {

namespace {

// Last year's books: YEAR-(Y-1)/ beside the books of year Y, when it is a
// folder of the user's own reached through no link. None without one; one
// that cannot be trusted or read is named on the error stream, and the pack
// goes without the comparison.
std::optional<Figures> last_year_books(const std::string& folder,
                                       const Figures& figures, Storage& books,
                                       BooksCommandWorld& world) {
  const std::optional<int> year = books_year(figures, books);
  if (!year) return std::nullopt;
  const std::string name = closed_year_folder(*year - 1);
  const std::optional<Standing> standing = books.standing(name);
  if (!standing) return std::nullopt;
  const auto without_comparison = [&](const std::string& why) {
    world.err.write("tallix-books: " + why +
                    ": the pack has no comparison with last year\n");
    return std::nullopt;
  };
  // The three checks come before the folder is opened, so no book is read through a link or from
  // another user's folder.
  if (standing->link) return without_comparison(name + " is a link");
  if (!standing->users_own) {
    return without_comparison(name + " belongs to " + standing->owner);
  }
  if (standing->kind != FileKind::kFolder) {
    return without_comparison(name + " is not a folder");
  }
  LoadResult loaded;
  try {
    // With folder "." the path is the bare name; with "books" it is "books/" and the name. The
    // result is kept in loaded, outside the try, because closed ends with the block.
    const std::unique_ptr<Storage> closed =
        world.folder(folder == "." ? name : folder + "/" + name);
    loaded = load_books(*closed, BudgetReading::kLeaveUnread);
  } catch (const ErrorStop& stop) {
    return without_comparison(name + ": " + cp437_to_utf8(stop.message()));
  }
  // A load can also fail without a throw: books is then empty and unreadable holds the reason,
  // again in code page 437.
  if (!loaded.books) {
    return without_comparison(name + ": " +
                              cp437_to_utf8(loaded.unreadable->message));
  }
  return Figures(std::move(*loaded.books), JournalKept::kNone);
}

}  // namespace

BooksExit run_pack(const std::string& folder, const std::string& output,
                   int cycle, const Figures& figures, Storage& books,
                   BooksCommandWorld& world) {
  const std::string why = refused_output(output, figures, books, world);
  if (!why.empty()) {
    world.err.write("tallix-books: -o " + output + ": " + why +
                    "; nothing written\n");
    return BooksExit::kUsage;
  }
  // Kept in a local until the pack is written, since write_owner_pack gets only a pointer into it,
  // null for no comparison.
  const std::optional<Figures> last_year =
      last_year_books(folder, figures, books, world);
  StringSink page;
  write_owner_pack(figures, last_year ? &*last_year : nullptr, cycle,
                   world.today, page);
  return write_output_file(output, page.text(), world);
}

}  // namespace tallix
