/*
 * Reads the master record once books_on_file has said yes; otherwise the answer is none.
 */
#include "reports/master_on_file.hpp"

#include "books/books_on_file.hpp"
#include "common/records/storage.hpp"

namespace tallix {

std::optional<MasterRecord> master_on_file(Storage& storage) {
  if (!books_on_file(storage)) {
    return std::nullopt;
  }
  return MasterFile::read_if_present(storage);
}

}  // namespace tallix
