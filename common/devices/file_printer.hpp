#pragma once

#include <memory>

#include "common/devices/printer.hpp"

namespace tallix {

class AppendFile;
class PrinterWait;
class Storage;

// The printer as the file LPT1.PRN in the current folder: each listing is
// appended with exactly the bytes a printer would have received, as they
// are printed; the file is open from a listing's first bytes to its end,
// when what was written is made to reach the disk.
class FilePrinter final : public Printer {
 public:
  static constexpr const char* kName = "LPT1.PRN";

  // With a wait, a printer file that another program is printing to keeps
  // the program waiting as the wait says (the screen tells it, a signal
  // ends it); without one, as long as the other program takes.
  explicit FilePrinter(Storage& storage, PrinterWait* wait = nullptr);
  ~FilePrinter() override;
  FilePrinter(const FilePrinter&) = delete;
  FilePrinter& operator=(const FilePrinter&) = delete;

  void send(std::span<const std::uint8_t> bytes) override;
  void end_listing() override;

 private:
  AppendFile& file();

  Storage& storage_;
  PrinterWait* wait_ = nullptr;
  std::unique_ptr<AppendFile> file_;
};

}  // namespace tallix
