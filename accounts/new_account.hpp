#pragma once

namespace tallix {

class Console;
struct AccountBooks;

// Enter a New Account: one form after the other, each account saved as it is
// finished, until the number is left empty. A full chart is refused on the
// form before anything is typed.
void enter_new_accounts(Console& console, AccountBooks& books);

}  // namespace tallix
