#include "common/devices/file_printer.hpp"

#include "common/devices/printer_wait.hpp"
#include "common/records/storage.hpp"

namespace tallix {

namespace {

// How often a printer file held by another program is looked at again.
constexpr int kLookAgainMs = 100;

}  // namespace

FilePrinter::FilePrinter(Storage& storage, PrinterWait* wait)
    : storage_(storage), wait_(wait) {}

FilePrinter::~FilePrinter() = default;

AppendFile& FilePrinter::file() {
  if (file_ == nullptr && wait_ == nullptr) {
    file_ = storage_.open_to_append(kName);
  }
  if (file_ == nullptr) {
    // The other program's hold can only be tried for, not waited on.
    while ((file_ = storage_.try_open_to_append(kName)) == nullptr) {
      wait_->wait(-1, 0, kLookAgainMs);
    }
    wait_->ended();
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
