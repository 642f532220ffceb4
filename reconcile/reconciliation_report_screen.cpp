/*
 * Prints finished lines to whichever output was chosen. The printer gets them uncut, in one run;
 * the screen gets 20 rows at a time with a pause between pages. Both ways close the device at the
 * end.
 */
#include "reconcile/reconciliation_report_screen.hpp"

#include "common/console/console.hpp"
#include "common/devices/output_device.hpp"
#include "common/screens/listing_page.hpp"
#include "common/screens/program_context.hpp"
#include "common/screens/screen_or_printer.hpp"

namespace tallix {

namespace {

constexpr int kLastRow = 20;

}  // namespace

void print_reconciliation_report(ProgramContext& context,
                                 const std::vector<std::string>& lines) {
  ListingOutput output = ask_screen_or_printer(context);
  if (!output.to_screen()) {
    bool first = true;
    for (const std::string& line : lines) {
      // The form feed is joined to the first line alone, so the report starts on a new page.
      output.device->print(first ? "\f" + line : line, Ending::kNewLine);
      first = false;
    }
    output.device->close();
    return;
  }
  Console& console = context.console;
  console.clear();
  int row = 1;
  for (const std::string& line : lines) {
    if (row > kLastRow) {
      next_listing_page(console, "Hit RETURN to Continue", 1);
      row = 1;
    }
    console.place_cursor(row++, 1);
    console.print(line.substr(0, 79));
  }
  last_listing_page(console);
  output.device->close();
}

}  // namespace tallix
