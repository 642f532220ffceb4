#include "reports/read_the_books.hpp"

#include <string>
#include <string_view>
#include <utility>

#include "books/account_record.hpp"
#include "common/machine/error_stop.hpp"
#include "common/records/data_file_name.hpp"
#include "common/records/master_record.hpp"
#include "figures/loaded_books.hpp"

namespace tallix {

namespace {

void check_the_drive(Storage& storage) {
  if (const std::optional<MasterRecord> master =
          MasterFile::read_if_present(storage)) {
    check_data_drive(*master, storage);
  }
}

}  // namespace

void check_data_drive(const MasterRecord& master, const Storage& storage) {
  data_file_name(master.data_drive, kAccountFileName, storage);
}

std::optional<Figures> read_the_books(Storage& storage) {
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
      check_the_drive(storage);
      throw ErrorStop(StopKind::kTooManyFiles, why.message);
    case Unreadable::kBadFileName:
      check_the_drive(storage);
      throw ErrorStop(StopKind::kBadFileName, why.message);
    case Unreadable::kFileError:
      break;
  }
  throw ErrorStop(why.stop, why.detail);
}

}  // namespace tallix
