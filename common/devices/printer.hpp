#pragma once

#include <cstdint>
#include <span>

namespace tallix {

// Where the printer's bytes go, as a listing is printed: its bytes in order,
// in parts of any size, then its end. A printer receives the bytes as they
// are printed, so what was printed before an error stop is on the paper. A
// printer that fails is an error stop ("Device Fault", "Device Timeout",
// "Out of Paper").
class Printer {
 public:
  virtual ~Printer() = default;
  // The next bytes of the listing; the first ones begin it.
  virtual void send(std::span<const std::uint8_t> bytes) = 0;
  // The listing is whole: the printer has every byte of it on return.
  virtual void end_listing() = 0;
  // A whole listing at once.
  void print_listing(std::span<const std::uint8_t> bytes) {
    send(bytes);
    end_listing();
  }
};

}  // namespace tallix
