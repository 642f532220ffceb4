#include "common/devices/file_printer.hpp"

#include "common/records/storage.hpp"

namespace tallix {

FilePrinter::FilePrinter(Storage& storage) : storage_(storage) {}

FilePrinter::~FilePrinter() = default;

AppendFile& FilePrinter::file() {
  if (file_ == nullptr) {
    file_ = storage_.open_to_append(kName);
  }
  return *file_;
}

void FilePrinter::send(std::span<const std::uint8_t> bytes) {
  file().append(bytes);
}

void FilePrinter::end_listing() {
  // A listing of no bytes still leaves the file, as printing one always did.
  file().sync();
  file_.reset();
}

}  // namespace tallix
