#pragma once

namespace tallix {

class Console;
struct AccountBooks;

// Change an Account: shows the account asked for, and after "Y" takes flag,
// name and beginning balance over the values shown; an empty entry keeps
// what is stored. Ends with "0" or an empty answer at the prompt.
void change_accounts(Console& console, AccountBooks& books);

}  // namespace tallix
