#pragma once

namespace tallix {

class Console;

// Set-up has not written the books yet: says so in the prompt box and waits
// for any key before the main menu comes back.
void no_books_here(Console& console);

}  // namespace tallix
