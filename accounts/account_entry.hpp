#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tallix {

class Console;

// What was typed into the account form, each text exactly as the field
// editor gave it (possibly empty).
struct AccountEntry {
  std::string number;
  std::string flag;
  std::string name;
  std::string beginning_balance;
};

// A new account: the number, asked until it lies from 1 to 4000, then flag,
// name and beginning balance. None when the number is left empty; the screen
// is cleared then.
std::optional<AccountEntry> new_account_entry(Console& console);

// A correction: the number stays as stored and its type word is shown again;
// flag, name and beginning balance are typed over the values shown.
AccountEntry correction_entry(Console& console, std::string_view stored_number);

}  // namespace tallix
