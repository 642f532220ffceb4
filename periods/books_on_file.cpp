/*
 * Tells whether the books exist and loads them, keeping books not yet set up (false or none) apart
 * from failures, which read_figures throws as an ErrorStop.
 */
#include "periods/books_on_file.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <utility>

#include "common/machine/error_stop.hpp"
#include "common/records/master_record.hpp"
#include "common/records/storage.hpp"
#include "figures/loaded_books.hpp"

namespace tallix {

bool books_on_file(Storage& storage) {
  const std::unique_ptr<StoredFile> file = storage.open(
      MasterFile::kName, OpenOptions{Creation::kMustExist, Access::kReadOnly});
  // An empty master file reads 0 bytes, so it counts as no books.
  std::array<std::uint8_t, 1> first{};
  return file != nullptr && file->read_at(0, first) == 1;
}

std::optional<Figures> read_figures(Storage& storage) {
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
      // The same two cases in which books_on_file finds nothing.
      return std::nullopt;
    case Unreadable::kNoDriveFolder:
      throw ErrorStop(StopKind::kTooManyFiles, why.message);
    case Unreadable::kBadFileName:
      throw ErrorStop(StopKind::kBadFileName, why.message);
    case Unreadable::kFileError:
      // Leaves the switch for the throw below, which passes on the stop kind the load reported.
      break;
  }
  throw ErrorStop(why.stop, why.detail);
}

}  // namespace tallix
