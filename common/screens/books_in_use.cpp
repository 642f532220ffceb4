/*
 * The normal colours are set first because prompt_box sets none itself and would draw in whatever
 * was left; one key press then ends the run.
 */
#include "common/screens/books_in_use.hpp"

#include "common/console/console.hpp"
#include "common/screens/exit_to_main_menu.hpp"
#include "common/screens/prompt_box.hpp"

namespace tallix {

RunResult books_in_use(Console& console) {
  console.set_colours(kNormalColours);
  prompt_box(console, "** The books are in use by another program **");
  console.place_cursor(22, 1, kBlockCursor);
  console.print(" Hit any key to return to the Main Menu -");
  console.wait_key();
  return exit_to_main_menu(console);
}

}  // namespace tallix
