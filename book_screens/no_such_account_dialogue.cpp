/*
 * Shows a message on the form's dialogue row, waits for one key and turns it into an answer; the
 * row is wiped before the key is judged, so every answer leaves it blank.
 */
#include "book_screens/no_such_account_dialogue.hpp"

#include <string>

#include "book_screens/transaction_form.hpp"
#include "common/console/console.hpp"

namespace tallix {

DialogueAnswer no_such_account_dialogue(Console& console) {
  console.place_cursor(form::kDialogueRow, 1);
  console.print(
      "** There is no such account on file ** Hit ESC to exit or <CR> to "
      "Continue");
  console.beep();
  const KeyResult key = console.wait_key();
  console.place_cursor(form::kDialogueRow, 1);
  // The message is 74 characters long, so 76 blanks cover it whole.
  console.print(std::string(76, ' '));
  if (key == KeyResult(key::kEsc)) {
    console.clear();
    console.set_colours(kNormalColours);
    return DialogueAnswer::kLeaveToMenu;
  }
  if (key == KeyResult(key::kEnter)) {
    return DialogueAnswer::kTryAgain;
  }
  return DialogueAnswer::kEndProgram;
}

}  // namespace tallix
