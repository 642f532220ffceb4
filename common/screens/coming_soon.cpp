/*
 * Shows a title with a fixed message and returns the hand-over to the main menu.
 */
#include "screens/coming_soon.hpp"

#include <string>

#include "console/console.hpp"
#include "screens/exit_to_main_menu.hpp"
#include "screens/prompt_box.hpp"

namespace tallix {

RunResult coming_soon(ProgramContext& context, std::string_view title) {
  Console& console = context.console;
  console.function_key_line_off();
  prompt_box(console);
  console.place_cursor(10, 20, true, 0, 7);
  // The title is copied into a string because a string_view does not join with + here.
  console.print(std::string(title) + " - not ready yet, press a key");
  console.wait_key();
  return exit_to_main_menu(console);
}

}  // namespace tallix
