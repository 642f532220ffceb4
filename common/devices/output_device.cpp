/*
 * Sends the same print and tab calls to the screen or to a printer. The screen side passes them to
 * the console; the printer side gathers bytes, keeps its own count for the column and hands the
 * bytes on once kBufferSize is reached. close() sends the rest and ends the listing.
 */
#include "common/devices/output_device.hpp"

#include <algorithm>

#include "common/console/console.hpp"
#include "common/devices/printer.hpp"
#include "common/machine/number_text.hpp"

namespace tallix {

void OutputDevice::print_number(float value, Ending ending) {
  print(printed_number(value), ending);
}

void ScreenDevice::print_item(std::string_view text, Ending ending) {
  console_.print(text, ending);
}

void ScreenDevice::tab_to_column(int column) { console_.tab_to_column(column); }

PrinterDevice::PrinterDevice(Printer& printer) : printer_(printer) {
  // Fullness is tested only after an item is added, so the buffer can pass kBufferSize; the extra
  // 1024 bytes take up that overrun.
  bytes_.reserve(kBufferSize + 1024);
}

PrinterDevice::~PrinterDevice() {
  if (closed_ || !printed_ || printer_failed_) {
    return;
  }
  try {
    // An exception must not leave a destructor, so a caller that has to learn of a failure here
    // must call close() itself.
    close();
  } catch (...) {
    // The printer failed too: the stop that ends the listing goes on.
  }
}

void PrinterDevice::send_buffer() {
  try {
    printer_.send(bytes_);
  } catch (...) {
    // Nothing refused is sent again.
    bytes_.clear();
    // Keeps the destructor from closing a listing whose printer has failed.
    printer_failed_ = true;
    throw;
  }
  bytes_.clear();
}

void PrinterDevice::pass_on_when_full() {
  if (bytes_.size() >= kBufferSize) {
    send_buffer();
  }
}

void PrinterDevice::send(unsigned char code) {
  bytes_.push_back(code);
  if (code == '\r') {
    printed_since_return_ = 0;
  } else if (code >= 32) {
    ++printed_since_return_;
  }
}

void PrinterDevice::new_line() {
  send('\r');
  send('\n');
}

void PrinterDevice::print_item(std::string_view text, Ending ending) {
  const auto room = static_cast<std::size_t>(kWidth + 1 - column());
  if (text.size() > room && column() != 1) {
    new_line();
  }
  const auto* const first = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto* const last = first + text.size();
  bytes_.insert(bytes_.end(), first, last);
  // The column counts the printable characters since the last CR; text
  // without control codes, nearly all of it, is counted whole.
  const auto* const control =
      std::find_if(first, last, [](std::uint8_t code) { return code < 32; });
  if (control == last) {
    printed_since_return_ += static_cast<int>(text.size());
  } else {
    // For "AB\rCD" the count goes 1, 2, 0, 1, 2.
    for (const auto* code = first; code != last; ++code) {
      if (*code == '\r') {
        printed_since_return_ = 0;
      } else if (*code >= 32) {
        ++printed_since_return_;
      }
    }
  }
  if (ending == Ending::kNewLine) {
    new_line();
  }
  // Set for an empty text too, so the destructor still ends that listing.
  printed_ = true;
  pass_on_when_full();
}

void PrinterDevice::tab_to_column(int column_wanted) {
  if (column() > column_wanted) {
    new_line();
  }
  if (column() < column_wanted) {
    const int blanks = column_wanted - column();
    bytes_.insert(bytes_.end(), static_cast<std::size_t>(blanks), ' ');
    printed_since_return_ += blanks;
  }
  printed_ = true;
  pass_on_when_full();
}

void PrinterDevice::close() {
  if (closed_) {
    return;
  }
  // Set before sending, so a close() that throws is not tried again by the destructor.
  closed_ = true;
  if (!bytes_.empty()) {
    send_buffer();
  }
  printer_.end_listing();
}

}  // namespace tallix
