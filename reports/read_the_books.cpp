#include "reports/read_the_books.hpp"

#include <string>
#include <string_view>
#include <utility>

#include "machine/error_stop.hpp"
#include "records/data_file_name.hpp"
#include "records/master_record.hpp"
#include "reports/figures/loaded_books.hpp"

namespace tallix {

namespace {

void check_the_drive(Storage& storage) {
  if (const std::optional<MasterRecord> master =
          MasterFile::read_if_present(storage)) {
    check_data_drive(*master, storage);
  }
}

// The figures' answer keeps the words of the error stop a file met, not its
// kind: the kind is found again from the one table of messages, so that the
// stop is the one the other programs give. The rest of the words (the file
// and the system's own) stay its second line.
ErrorStop stop_for_file_error(const BooksUnreadable& why) {
  for (int k = 0; k <= static_cast<int>(StopKind::kFileNotFound); ++k) {
    const auto kind = static_cast<StopKind>(k);
    const std::string_view message = stop_message(kind);
    if (std::string_view(why.message).starts_with(message)) {
      std::string_view rest =
          std::string_view(why.message).substr(message.size());
      if (rest.starts_with(": ")) rest.remove_prefix(2);
      return ErrorStop(kind, std::string(rest));
    }
  }
  return ErrorStop(StopKind::kMediaError, why.message);
}

}  // namespace

void check_data_drive(const MasterRecord& master, const Storage& storage) {
  data_file_name(master.data_drive, "TALLIX.dat", storage);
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
  throw stop_for_file_error(why);
}

}  // namespace tallix
