#pragma once

#include <optional>

#include "books/account_files.hpp"

namespace tallix {

class Console;
struct AccountBooks;

// Asks for an account number in the prompt box until the look-up finds it,
// then shows the account on the form without its help lines. None when the
// answer is "0" or empty; a number not found beeps and is asked again.
std::optional<FoundAccount> ask_and_show_account(Console& console,
                                                 AccountBooks& books);

// Display an Account: one account after the other with "N", until "E" or
// "0" at the prompt.
void display_accounts(Console& console, AccountBooks& books);

}  // namespace tallix
