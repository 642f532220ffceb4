#include "records/storage.hpp"

namespace tallix {

void Storage::replace(const std::string& name,
                      std::span<const std::uint8_t> bytes) {
  const std::unique_ptr<StoredFile> file =
      open(name, OpenOptions{Creation::kCreate, Access::kReadWrite});
  file->write_at(0, bytes);
  file->sync();
}

std::optional<FileSharing> Storage::sharing(const std::string&) const {
  return std::nullopt;
}

}  // namespace tallix
