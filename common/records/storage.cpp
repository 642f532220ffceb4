#include "records/storage.hpp"

#include "machine/error_stop.hpp"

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

std::optional<FileSharing> Storage::sharing(const std::string&) const {
  return std::nullopt;
}

void Storage::make_folder(const std::string& name) {
  if (!folder_exists(name)) {
    throw ErrorStop(StopKind::kTooManyFiles, name + ": no folder can be made");
  }
}

}  // namespace tallix
