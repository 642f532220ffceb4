#pragma once

#include <string>

#include "devices/printer.hpp"

namespace tallix {

// The printer as a command that the user named (TALLIX_PRINTER, for example
// "lp -d office"): each listing is piped to one run of it through the shell.
// A command that cannot be started or does not end successfully is the error
// stop "Device Fault".
class CommandPrinter final : public Printer {
 public:
  explicit CommandPrinter(std::string command) : command_(std::move(command)) {}
  void print_listing(std::span<const std::uint8_t> bytes) override;

 private:
  std::string command_;
};

}  // namespace tallix
