/*
 * Clears the screen and returns the program's name; nothing is started here.
 */
#include "common/screens/exit_to_main_menu.hpp"

#include "common/console/console.hpp"

namespace tallix {

HandOver exit_to_main_menu(Console& console, const char* program) {
  console.clear();
  return HandOver{program};
}

}  // namespace tallix
