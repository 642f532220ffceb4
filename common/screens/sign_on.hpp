#pragma once

#include <string_view>

namespace tallix {

class Console;

enum class SignOnResult {
  kNoPassword,  // five blanks: no sign-on, the first reading stands
  kSignedOn,    // the right five characters were typed
  kRefused,     // "** Invalid Password **" is on the screen: exit at once
};

// Asks for the password in the prompt box when the stored one is not five
// blanks. Only an exact match of all five stored characters, trailing blanks
// included, signs on; the editor ends by itself after the fifth key.
SignOnResult sign_on(Console& console, std::string_view stored_password);

}  // namespace tallix
