/*
 * Opens the master file read only, without creating it, and tries for one byte at offset 0, so an
 * empty file counts as no books.
 */
#include "books/books_on_file.hpp"

#include <array>
#include <cstdint>
#include <memory>

#include "common/records/master_record.hpp"
#include "common/records/storage.hpp"

namespace tallix {

bool books_on_file(Storage& storage) {
  const std::unique_ptr<StoredFile> file = storage.open(
      MasterFile::kName, OpenOptions{Creation::kMustExist, Access::kReadOnly});
  std::array<std::uint8_t, 1> first{};
  return file != nullptr && file->read_at(0, first) == 1;
}

}  // namespace tallix
