/*
 * Takes a program that writes the books through its opening checks, each of which can end the
 * start with an empty result, so a later step runs only when those before it have passed. Where a
 * message is due, it has been shown and a key awaited before the empty result is returned.
 */
#include "book_screens/writer_start.hpp"

#include <string>

#include "book_screens/finish_close.hpp"
#include "books/books_on_file.hpp"
#include "books/closed_year.hpp"
#include "common/console/console.hpp"
#include "common/records/master_record.hpp"
#include "common/records/storage.hpp"
#include "common/screens/prompt_box.hpp"

namespace tallix {

namespace {

// Says why in the prompt box and waits for any key.
void stop_with(Console& console, const std::string& why) {
  console.set_colours(kNormalColours);
  wide_prompt_box(console, why);
  console.place_cursor(22, 1, kBlockCursor);
  console.print(" Hit any key to return to the Main Menu -");
  console.wait_key();
}

}  // namespace

std::optional<SignOnResult> start_writing_books(Console& console,
                                                Storage& storage,
                                                const WriterStart& start) {
  // Checked ahead of the set-up exit below, so closed books turn away set-up as well.
  if (const std::optional<int> year = closed_year_of_books(storage)) {
    stop_with(console, "** These are the closed books of " +
                           std::to_string(*year) + ": read only **");
    return std::nullopt;
  }
  // Set-up leaves here with kNoPassword, before the clean-up, the finishing of a close and the
  // master record.
  if (!start.signs_on) return SignOnResult::kNoPassword;
  if (start.needs_books && !books_on_file(storage)) {
    prompt_box(console, "** No books here: run the Master File Setup **");
    console.wait_key();
    return std::nullopt;
  }
  // A refusal has already been shown and its key awaited inside the call, so nothing is added
  // here.
  if (!finish_an_unfinished_close(console, storage)) return std::nullopt;
  mark_closed_years_beside(storage);
  MasterFile master(storage);
  const SignOnResult signed_on = sign_on(console, master.read().password);
  if (signed_on == SignOnResult::kRefused) return std::nullopt;
  // Comes after the sign-on, so a refused user never reaches it; a damaged count stops the program
  // here, before its own first write.
  master.read_to_write();
  return signed_on;
}

}  // namespace tallix
