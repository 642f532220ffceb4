/*
 * Reads and writes files that consist of one record.
 */
#include "books/single_record_file.hpp"

#include <memory>

#include "common/records/record_file.hpp"
#include "common/records/storage.hpp"

namespace tallix {

std::optional<std::string> read_single_record(Storage& storage,
                                              const std::string& name,
                                              int length) {
  const std::unique_ptr<WholeFile> file =
      storage.read_whole(name, static_cast<std::size_t>(length));
  // No file gives none, while an empty file gives an empty string, so callers can tell the two
  // apart.
  if (file == nullptr) return std::nullopt;
  const std::span<const std::uint8_t> bytes = file->bytes();
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

void write_single_record(Storage& storage, const std::string& name,
                         std::string_view record) {
  const auto length = static_cast<int>(record.size());
  // The record is treated as one field as wide as itself, so its inner layout does not matter
  // here.
  RecordFile file(storage.open(name, OpenOptions{}), length, {length});
  file.assign_record(record);
  file.write(1);
}

}  // namespace tallix
