/*
 * Prints the form's fixed text one row at a time from row 2, so the count and order of the prints,
 * empty ones included, are what put the fields on rows 4, 6, 8 and 10 of the form constants.
 */
#include "book_screens/transaction_form.hpp"

#include <string>

#include "common/console/console.hpp"

namespace tallix {

void draw_transaction_form(Console& console) {
  console.clear();
  console.place_cursor(2, 1);
  // The gaps must match the column constants: this first "]" stands in column 8, so the date's
  // area is columns 9 to 18.
  console.print(" Date: ]          [    Cycle: ]  [    Month: ]   [    ",
                Ending::kNewLine);
  console.print(std::string(79, '-'), Ending::kNewLine);
  console.print(" Descr: ]                    [      Trans # ]    [",
                Ending::kNewLine);
  console.print("", Ending::kNewLine);
  console.print("    Amt ]         [                   Date ]          [",
                Ending::kNewLine);
  console.print("", Ending::kNewLine);
  console.print(" + Acct ]    [   ]                [", Ending::kNewLine);
  console.print("", Ending::kNewLine);
  console.print(" - Acct ]    [   ]                [", Ending::kNewLine);
}

}  // namespace tallix
