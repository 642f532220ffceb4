#pragma once

#include <optional>
#include <string_view>

#include "common/console/key_result.hpp"

namespace tallix {

class Console;

// The position (from 1) of the key in the accepted letters, 0 when it is not
// one of them; a key without a character code never matches.
int letter_position(const KeyResult& key, std::string_view letters);
// The same as an answer: none when the key is not one of the letters.
inline std::optional<int> letter_answer(const KeyResult& key,
                                        std::string_view letters) {
  const int position = letter_position(key, letters);
  return position == 0 ? std::nullopt : std::optional<int>(position);
}

// Prints the question at its place, leaving the cursor behind it, and waits
// for one of the letters; any other key beeps and the question is printed
// again. Gives the letter's position.
int one_key_question(Console& console, int row, int column,
                     std::string_view question, std::string_view letters);

}  // namespace tallix
