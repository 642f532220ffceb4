/*
 * Shows one message in the prompt box and holds it until a key comes.
 */
#include "common/screens/no_books_here.hpp"

#include "common/console/console.hpp"
#include "common/screens/prompt_box.hpp"

namespace tallix {

void no_books_here(Console& console) {
  prompt_box(console, "** No books here: run the Master File Setup **");
  console.wait_key();
}

}  // namespace tallix
