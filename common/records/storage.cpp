#include "records/storage.hpp"

namespace tallix {

void Storage::append(const std::string& name,
                     std::span<const std::uint8_t> bytes) {
  const std::unique_ptr<AppendFile> file = open_to_append(name);
  file->append(bytes);
  file->sync();
}

void Storage::replace(const std::string& name,
                      std::span<const std::uint8_t> bytes) {
  const std::unique_ptr<StoredFile> file =
      open(name, OpenOptions{Creation::kCreate, Access::kReadWrite});
  file->write_at(0, bytes);
  file->sync();
}

}  // namespace tallix
