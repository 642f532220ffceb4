#include "reports/read_the_books.hpp"

#include <string>
#include <string_view>

#include "books/account_record.hpp"
#include "common/records/data_file_name.hpp"
#include "common/records/master_record.hpp"
#include "figures/figures_or_stop.hpp"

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
  // The drive is checked as the other programs open the account file, so
  // that a drive they stop on stops this program with the same words.
  return figures_or_stop(storage, [&storage] { check_the_drive(storage); });
}

}  // namespace tallix
