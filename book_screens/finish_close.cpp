/*
 * Does nothing unless the storage holds an unfinished year-end close.
 */
#include "book_screens/finish_close.hpp"

#include "books/year_end.hpp"
#include "common/console/console.hpp"
#include "common/screens/prompt_box.hpp"

namespace tallix {

void finish_an_unfinished_close(Console& console, Storage& storage) {
  if (year_end_unfinished(storage)) {
    prompt_box(console, "Year-end close interrupted: finishing it now");
    // Puts the message up before the work, to stand while finish_year_end runs.
    console.present();
    finish_year_end(storage);
    console.wait_key();
  }
}

}  // namespace tallix
