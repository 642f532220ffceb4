#pragma once

#include <cstdint>
#include <vector>

#include "common/console/screen_printer.hpp"
#include "common/devices/printer.hpp"

namespace tallix {

// The screen as the print-screen key prints it: its 25 rows as code page
// 437 bytes, each without its trailing blanks and ended by CR LF; no form
// feed, so that several printouts follow each other on the paper.
std::vector<std::uint8_t> screen_printout(const Screen& screen);

// The print-screen key on a printer: each press is one printout, handed over
// as a listing of its own.
class PrinterScreenCopy final : public ScreenPrinter {
 public:
  explicit PrinterScreenCopy(Printer& printer) : printer_(printer) {}
  void print_screen(const Screen& screen) override;

 private:
  Printer& printer_;
};

}  // namespace tallix
