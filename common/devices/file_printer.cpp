#include "devices/file_printer.hpp"

#include "records/storage.hpp"

namespace tallix {

void FilePrinter::print_listing(std::span<const std::uint8_t> bytes) {
  storage_.append(kName, bytes);
}

}  // namespace tallix
