#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/console/screen.hpp"

namespace tallix {

class Console;
class Printer;

// A device that listings are written to: "scrn:" or "lpt1:". Text items,
// printed numbers, tab to column and the two endings work as on the screen;
// each device has its own new line and column count.
class OutputDevice {
 public:
  virtual ~OutputDevice() = default;
  void print(std::string_view text, Ending ending = Ending::kStay) {
    print_item(text, ending);
  }
  void print_number(float value, Ending ending = Ending::kStay);
  virtual void tab_to_column(int column) = 0;
  // Ends output to the device.
  virtual void close() = 0;

 private:
  virtual void print_item(std::string_view text, Ending ending) = 0;
};

// "scrn:": the console itself; code 12 clears the screen.
class ScreenDevice final : public OutputDevice {
 public:
  explicit ScreenDevice(Console& console) : console_(console) {}
  void tab_to_column(int column) override;
  void close() override {}

 private:
  void print_item(std::string_view text, Ending ending) override;

  Console& console_;
};

// "lpt1:": new line is CR LF, code 12 goes to the printer as a form feed,
// and the column is the count of printable characters (codes 32 and up)
// sent since the last CR. The bytes go to the printer as they are printed,
// through a buffer of kBufferSize bytes, as to a printer with a buffer of
// its own; closing the device ends the listing.
class PrinterDevice final : public OutputDevice {
 public:
  static constexpr int kWidth = 80;
  static constexpr std::size_t kBufferSize = 32 * 1024;

  explicit PrinterDevice(Printer& printer);
  // A device that goes unclosed (an error stop ends the listing) still hands
  // what it printed to the printer and ends the listing there; a failure of
  // the printer then gives way to the stop already under way. A device that
  // printed nothing leaves no listing.
  ~PrinterDevice() override;
  PrinterDevice(const PrinterDevice&) = delete;
  PrinterDevice& operator=(const PrinterDevice&) = delete;

  void tab_to_column(int column) override;
  void close() override;

 private:
  void print_item(std::string_view text, Ending ending) override;
  void send(unsigned char code);
  void new_line();
  int column() const { return printed_since_return_ + 1; }
  void send_buffer();
  // A full buffer goes to the printer.
  void pass_on_when_full();

  Printer& printer_;
  std::vector<std::uint8_t> bytes_;  // printed, not yet sent
  int printed_since_return_ = 0;
  bool printed_ = false;
  bool printer_failed_ = false;
  bool closed_ = false;
};

}  // namespace tallix
