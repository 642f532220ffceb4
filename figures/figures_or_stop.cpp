/*
 * Turns the outcome of one load into figures, an empty result or a thrown ErrorStop.
 */
#include "figures/figures_or_stop.hpp"

#include <utility>

#include "common/machine/error_stop.hpp"
#include "figures/loaded_books.hpp"

namespace tallix {

std::optional<Figures> figures_or_stop(
    Storage& storage, const std::function<void()>& before_a_drive_stop) {
  LoadResult loaded = load_books(storage);
  if (loaded.books) {
    return Figures(std::move(*loaded.books));
  }
  if (!loaded.unreadable) {
    return std::nullopt;
  }
  const BooksUnreadable& why = *loaded.unreadable;
  switch (why.reason) {
    case Unreadable::kNoMasterFile:
    case Unreadable::kEmptyMasterFile:
      return std::nullopt;
    case Unreadable::kNoDriveFolder:
      // The callback is empty by default, and calling an empty std::function would itself throw.
      if (before_a_drive_stop) before_a_drive_stop();
      throw ErrorStop(StopKind::kTooManyFiles, why.message);
    case Unreadable::kBadFileName:
      if (before_a_drive_stop) before_a_drive_stop();
      throw ErrorStop(StopKind::kBadFileName, why.message);
    case Unreadable::kYearEndUnderWay:
      throw ErrorStop(StopKind::kNotReady, why.message);
    case Unreadable::kFileError:
      break;
  }
  // A file error arrives here with the stop kind and detail recorded by the load; the cases above
  // choose their own kind.
  throw ErrorStop(why.stop, why.detail);
}

}  // namespace tallix
