/*
 * Turns a key press into a position counted from 1; a 0 becomes an empty answer in letter_answer,
 * which makes ask_until_accepted ask again.
 */
#include "common/screens/one_key_question.hpp"

#include "common/console/console.hpp"
#include "common/screens/ask_again.hpp"

namespace tallix {

int letter_position(const KeyResult& key, std::string_view letters) {
  if (!key.is_character()) {
    return 0;
  }
  // Case counts: in "SsPp", 's' gives 2 and 'p' gives 4.
  const std::size_t position = letters.find(key.character());
  return position == std::string_view::npos ? 0
                                            : static_cast<int>(position) + 1;
}

int one_key_question(Console& console, int row, int column,
                     std::string_view question, std::string_view letters) {
  return ask_until_accepted(console, [&] {
    // Placed anew each time, so a repeated question overwrites the earlier one.
    console.place_cursor(row, column);
    console.print(question);
    return letter_answer(console.wait_key(), letters);
  });
}

}  // namespace tallix
