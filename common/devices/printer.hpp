#pragma once

#include <cstdint>
#include <span>

namespace tallix {

// Where the printer's bytes go: one listing is handed over whole when its
// device is closed. A printer that fails is an error stop ("Device Fault",
// "Device Timeout", "Out of Paper").
class Printer {
 public:
  virtual ~Printer() = default;
  virtual void print_listing(std::span<const std::uint8_t> bytes) = 0;
};

}  // namespace tallix
