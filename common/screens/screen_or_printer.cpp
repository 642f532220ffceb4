/*
 * Asks for one of four keys and opens the matching device. The question is printed once, outside
 * the loop, so a refused key only beeps. The key is stored before to_screen is called, because
 * that reads it.
 */
#include "common/screens/screen_or_printer.hpp"

#include <string_view>

#include "common/console/console.hpp"
#include "common/screens/ask_again.hpp"
#include "common/screens/one_key_question.hpp"
#include "common/screens/program_context.hpp"
#include "common/screens/prompt_box.hpp"

namespace tallix {

ListingOutput ask_screen_or_printer(ProgramContext& context) {
  Console& console = context.console;
  constexpr std::string_view kKeys = "SsPp";
  prompt_box(console, "To (S)creen or (P)rinter - ");
  const int position = ask_until_accepted(
      console, [&] { return letter_answer(console.wait_key(), kKeys); });
  ListingOutput output;
  // Positions count from 1: 'P' is the third letter, so 3 becomes index 2.
  output.key = kKeys[static_cast<std::size_t>(position - 1)];
  if (output.to_screen()) {
    output.device = std::make_unique<ScreenDevice>(console);
  } else {
    prompt_box(console, "Printing List");
    console.present();
    output.device = std::make_unique<PrinterDevice>(context.printer);
  }
  return output;
}

}  // namespace tallix
