#include "book_screens/transaction_lines.hpp"

#include <string>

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
  device.print_number(static_cast<float>(number));
  device.tab_to_column(10);
  device.print(transaction.description);
  device.tab_to_column(40);
  device.print(transaction.amount);
  device.tab_to_column(60);
  device.print(transaction.date);
  device.tab_to_column(70);
  device.print(transaction.cycle, Ending::kNewLine);
  device.tab_to_column(10);
  device.print(plus_side);
  device.tab_to_column(40);
  device.print(minus_side, Ending::kNewLine);
}

}  // namespace tallix
