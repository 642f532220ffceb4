#pragma once

#include "devices/printer.hpp"

namespace tallix {

class Storage;

// The printer as the file LPT1.PRN in the current folder: each listing is
// appended with exactly the bytes a printer would have received.
class FilePrinter final : public Printer {
 public:
  static constexpr const char* kName = "LPT1.PRN";

  explicit FilePrinter(Storage& storage) : storage_(storage) {}
  void print_listing(std::span<const std::uint8_t> bytes) override;

 private:
  Storage& storage_;
};

}  // namespace tallix
