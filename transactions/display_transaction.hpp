#pragma once

#include "transactions/after_option.hpp"

namespace tallix {

class Console;
struct TransactionBooks;

// Option 2: asks for a transaction number, shows that transaction and
// steps on to the next one with N until E, or until the number passes
// transaction_count (a beep and back to the menu).
AfterOption display_transaction(Console& console, TransactionBooks& books);

}  // namespace tallix
