/*
 * Reads the master record only after a read-only open has yielded one byte, so that an empty file
 * gives none, as a missing one does.
 */
#include "reports/master_on_file.hpp"

#include <array>
#include <cstdint>
#include <memory>

#include "common/records/storage.hpp"

namespace tallix {

namespace {

bool holds_a_byte(Storage& storage) {
  const std::unique_ptr<StoredFile> file = storage.open(
      MasterFile::kName, OpenOptions{Creation::kMustExist, Access::kReadOnly});
  std::array<std::uint8_t, 1> first{};
  // The null test stays first: it keeps read_at from being called without a file.
  return file != nullptr && file->read_at(0, first) == 1;
}

}  // namespace

std::optional<MasterRecord> master_on_file(Storage& storage) {
  if (!holds_a_byte(storage)) {
    return std::nullopt;
  }
  return MasterFile::read_if_present(storage);
}

}  // namespace tallix
