/*
 * Reads the books, computes their figures, and turns a failed reading into either an answer or an
 * error stop. read_figures() fills exactly one of the two members, and the other methods rely on
 * that.
 */
#include "figures/model/figures_reading.hpp"

#include <utility>

#include "common/machine/error_stop.hpp"

namespace tallix {

bool FiguresReading::year_end_under_way() const {
  return !figures && unreadable &&
         unreadable->reason == Unreadable::kYearEndUnderWay;
}

bool FiguresReading::no_books() const {
  return !figures && unreadable &&
         (unreadable->reason == Unreadable::kNoMasterFile ||
          unreadable->reason == Unreadable::kEmptyMasterFile);
}

// Moves the figures out, so it is called on a reading that is done with. With no figures,
// `unreadable` must be set, as it is read without a further test.
std::optional<Figures> FiguresReading::figures_or_stop() && {
  if (figures || no_books()) return std::move(figures);
  const BooksUnreadable& why = *unreadable;
  switch (why.reason) {
    case Unreadable::kNoDriveFolder:
      throw ErrorStop(StopKind::kTooManyFiles, why.message);
    case Unreadable::kBadFileName:
      throw ErrorStop(StopKind::kBadFileName, why.message);
    case Unreadable::kYearEndUnderWay:
      throw ErrorStop(StopKind::kNotReady, why.message);
    // The two master file reasons have already returned through no_books(); a file error goes on
    // to the stop the reading recorded.
    case Unreadable::kNoMasterFile:
    case Unreadable::kEmptyMasterFile:
    case Unreadable::kFileError:
      break;
  }
  throw ErrorStop(why.stop, why.detail);
}

FiguresReading read_figures(Storage& storage, BudgetReading budgets,
                            JournalKept journal, FilesReadBefore* read_before) {
  LoadResult loaded =
      load_books(storage, budgets, read_before ? &read_before->files : nullptr);
  if (read_before != nullptr) {
    read_before->files.clear();
    // A close or reopen between the two readings: what was read before
    // may be of the other year's books, so every file is read again.
    if (loaded.books && loaded.books->generation != read_before->generation) {
      // Lets go of the first reading's books before the second begins, so that both are not held
      // at once.
      loaded = LoadResult{};
      loaded = load_books(storage, budgets);
    }
  }
  if (!loaded.books) return {std::nullopt, std::move(loaded.unreadable)};
  return {Figures(std::move(*loaded.books), journal), std::nullopt};
}

}  // namespace tallix
