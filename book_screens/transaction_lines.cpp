/*
 * Prints a listing of transactions on an output device: one function writes the headings, the
 * other the two lines of a transaction, whose fields come already laid out with their columns. The
 * heading columns are written out here while the lines' columns come with their fields, so a
 * change to one layout must be matched in the other.
 */
#include "book_screens/transaction_lines.hpp"

#include <string>

#include "books/transaction_listing_lines.hpp"
#include "common/devices/output_device.hpp"
#include "common/machine/number_text.hpp"

namespace tallix {

void transaction_columns(OutputDevice& device) {
  device.print("TRANS");
  device.tab_to_column(10);
  device.print("DESCRIPTION");
  device.tab_to_column(40);
  device.print("AMT");
  device.tab_to_column(60);
  device.print("DATE");
  device.tab_to_column(70);
  device.print("CYCLE", Ending::kNewLine);
  device.tab_to_column(10);
  device.print("+ ACCOUNT");
  device.tab_to_column(40);
  device.print("- ACCOUNT", Ending::kNewLine);
  device.print(std::string(76, '-'), Ending::kNewLine);
}

namespace {

// A line's fields on the device, as a tab to each one's column and the
// field as given, then the line's end.
template <std::size_t N>
void print_fields(OutputDevice& device,
                  const std::array<ListingField, N>& fields) {
  for (std::size_t i = 0; i < N; ++i) {
    // A field in column 1 needs no tab, as the line already starts there.
    if (fields[i].column > 1) device.tab_to_column(fields[i].column);
    // Only the last field ends the line; the others leave the device on it for the next tab.
    device.print(fields[i].text, i + 1 == N ? Ending::kNewLine : Ending::kStay);
  }
}

}  // namespace

void transaction_lines(OutputDevice& device, int number,
                       const TransactionView& transaction,
                       std::string_view plus_side,
                       std::string_view minus_side) {
  // Held in a local so that the text lives until the first line is printed.
  const std::string shown_number = printed_number(static_cast<float>(number));
  print_fields(device, transaction_line_a(shown_number, transaction));
  print_fields(device, transaction_line_b(plus_side, minus_side));
}

}  // namespace tallix
