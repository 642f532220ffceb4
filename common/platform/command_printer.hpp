#pragma once

#include <signal.h>
#include <sys/types.h>

#include <string>

#include "common/devices/printer.hpp"

namespace tallix {

class PrinterWait;

// The printer as a command that the user named (TALLIX_PRINTER, for example
// "lp -d office"): each listing is piped to one run of it through the shell,
// started with the listing's first bytes and given them as they are printed.
// A command that cannot be started, stops reading or does not end
// successfully is the error stop "Device Fault".
//
// With a wait, a command that takes no more of the listing, or does not
// end, keeps the program waiting as the wait says (the screen tells it, a
// signal ends it); a wait ended by a signal ends the command too (its whole
// process group) before the program ends. Without one the program waits
// for the command as long as it takes.
class CommandPrinter final : public Printer {
 public:
  explicit CommandPrinter(std::string command, PrinterWait* wait = nullptr)
      : command_(std::move(command)), wait_(wait) {}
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
  // The bytes into the command's input; whether it took them all.
  bool write_input(std::span<const std::uint8_t> bytes);
  // Waits for the command to end and reaps it; its status.
  int wait_for_end();
  // Ends the command at once (a signal ends the program).
  void end_command();
  void close_input();

  std::string command_;
  PrinterWait* wait_ = nullptr;
  pid_t child_ = -1;   // the command of the listing being printed
  int input_ = -1;     // the write end of its pipe
  int child_fd_ = -1;  // readable once it has ended, where the system has it
  struct sigaction previous_sigpipe_ {};
};

}  // namespace tallix
