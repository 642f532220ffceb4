#pragma once

#include <signal.h>
#include <sys/types.h>

#include <string>

#include "common/devices/printer.hpp"

namespace tallix {

// The printer as a command that the user named (TALLIX_PRINTER, for example
// "lp -d office"): each listing is piped to one run of it through the shell,
// started with the listing's first bytes and given them as they are printed.
// A command that cannot be started, stops reading or does not end
// successfully is the error stop "Device Fault".
class CommandPrinter final : public Printer {
 public:
  explicit CommandPrinter(std::string command) : command_(std::move(command)) {}
  // A listing cut short by an error stop: the command gets the end of its
  // input with what was printed, and is waited for.
  ~CommandPrinter() override;
  CommandPrinter(const CommandPrinter&) = delete;
  CommandPrinter& operator=(const CommandPrinter&) = delete;

  void send(std::span<const std::uint8_t> bytes) override;
  void end_listing() override;

 private:
  void start();
  // Ends the command's input and waits for it; whether it ended well.
  bool finish();

  std::string command_;
  pid_t child_ = -1;  // the command of the listing being printed
  int input_ = -1;    // the write end of its pipe
  struct sigaction previous_sigpipe_ {};
};

}  // namespace tallix
