#pragma once

#include "transactions/after_option.hpp"

namespace tallix {

class Console;
struct TransactionBooks;

// Option 1: asks for the cycle (1 to 12) in the prompt box, then takes one
// transaction after another until the description is left empty.
AfterOption enter_transactions(Console& console, TransactionBooks& books);

// Option 5: the same entry with the working cycle as read, and a copy of
// every transaction saved in TLajor.DAT under its own number.
AfterOption enter_auto_journal_transactions(Console& console,
                                            TransactionBooks& books);

}  // namespace tallix
