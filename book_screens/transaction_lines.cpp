#include "book_screens/transaction_lines.hpp"

#include <string>

#include "books/transaction_listing_lines.hpp"
#include "common/devices/output_device.hpp"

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

void transaction_lines(OutputDevice& device, int number,
                       const TransactionView& transaction,
                       std::string_view plus_side,
                       std::string_view minus_side) {
  std::string line;
  transaction_line_a(line, number, transaction);
  device.print(line, Ending::kNewLine);
  transaction_line_b(line, plus_side, minus_side);
  device.print(line, Ending::kNewLine);
}

}  // namespace tallix
