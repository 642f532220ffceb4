/*
 * Sends program output either to the console or into a printer listing. The screen side passes
 * each call straight on, while the printer side gathers bytes in memory, counting printable
 * characters since the last carriage return to know its column. Nothing reaches the printer until
 * the listing is closed.
 */
#include "records/output_device.hpp"

#include "console/console.hpp"
#include "records/number_text.hpp"
#include "records/printer.hpp"

namespace tallix {

void OutputDevice::print_number(float value, Ending ending) {
  print(printed_number(value), ending);
}

void ScreenDevice::print_item(std::string_view text, Ending ending) {
  console_.print(text, ending);
}

void ScreenDevice::tab_to_column(int column) { console_.tab_to_column(column); }

void PrinterDevice::send(unsigned char code) {
  bytes_.push_back(code);
  if (code == '\r') {
    // Only the carriage return resets the count; a line feed or another code below 32 leaves it
    // alone.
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
  // Text too long for the rest of the line moves whole to a new one, but at column 1 a break would
  // only add an empty line.
  if (text.size() > room && column() != 1) {
    new_line();
  }
  bytes_.insert(bytes_.end(), text.begin(), text.end());
  // The column counts the printable characters since the last CR.
  const std::size_t last_return = text.find_last_of('\r');
  const std::string_view counted = last_return == std::string_view::npos
                                       ? text
                                       : text.substr(last_return + 1);
  if (last_return != std::string_view::npos) printed_since_return_ = 0;
  for (const char c : counted) {
    if (static_cast<unsigned char>(c) >= 32) ++printed_since_return_;
  }
  if (ending == Ending::kNewLine) {
    new_line();
  }
}

void PrinterDevice::tab_to_column(int column_wanted) {
  if (column() > column_wanted) {
    // A column already passed is reached on the next line: from column 10, a tab to 5 breaks the
    // line and then adds 4 blanks.
    new_line();
  }
  if (column() < column_wanted) {
    const int blanks = column_wanted - column();
    bytes_.insert(bytes_.end(), static_cast<std::size_t>(blanks), ' ');
    printed_since_return_ += blanks;
  }
}

void PrinterDevice::close() {
  if (closed_) {
    return;
  }
  // Set before the listing goes out, so a second close prints nothing, even if the first one
  // failed.
  closed_ = true;
  printer_.print_listing(bytes_);
}

}  // namespace tallix
