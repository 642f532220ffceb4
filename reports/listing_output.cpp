/*
 * Asks where a listing goes and opens the device for the answer. Both steps write through one
 * helper, which draws the prompt box before placing its text at row 10, column 20.
 */
#include "reports/listing_output.hpp"

#include "console/console.hpp"
#include "screens/one_key_question.hpp"
#include "screens/prompt_box.hpp"

namespace tallix {

namespace {

void in_prompt_box(Console& console, std::string_view text) {
  prompt_box(console);
  console.place_cursor(10, 20);
  console.print(text);
}

}  // namespace

ListingOutput ask_for_output(Console& console) {
  in_prompt_box(console, "To (S)creen or (P)rinter - ");
  for (;;) {
    // A key outside the four gives 0 and falls through to the beep; "s" gives 2 and so the screen,
    // "P" gives 3 and so the printer.
    if (const int position = letter_position(console.wait_key(), "SsPp")) {
      return position <= 2 ? ListingOutput::kScreen : ListingOutput::kPrinter;
    }
    console.beep();
  }
}

std::unique_ptr<OutputDevice> open_output(ProgramContext& context,
                                          ListingOutput output) {
  if (output == ListingOutput::kScreen) {
    return std::make_unique<ScreenDevice>(context.console);
  }
  in_prompt_box(context.console, "Printing List");
  context.console.present();
  return std::make_unique<PrinterDevice>(context.printer);
}

}  // namespace tallix
