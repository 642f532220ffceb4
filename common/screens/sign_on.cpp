/*
 * Compares the typed characters with the stored ones and reports the outcome; ending the run is
 * left to the caller.
 */
#include "common/screens/sign_on.hpp"

#include "common/console/console.hpp"
#include "common/console/field_input_editor.hpp"
#include "common/screens/prompt_box.hpp"

namespace tallix {

SignOnResult sign_on(Console& console, std::string_view stored_password) {
  // Tested before the box is drawn, so with no password the screen stays untouched.
  if (stored_password == "     ") {
    return SignOnResult::kNoPassword;
  }
  prompt_box(console, "Enter Password - ");
  const std::string typed = field_input_editor(console, 5, Echo::kMasked);
  if (typed == stored_password) {
    return SignOnResult::kSignedOn;
  }
  console.place_cursor(14, 20);
  console.print("** Invalid Password **", Ending::kNewLine);
  console.present();
  return SignOnResult::kRefused;
}

}  // namespace tallix
