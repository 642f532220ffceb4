#pragma once

#include "book_screens/transaction_field_entry.hpp"
#include "books/transaction_files.hpp"

namespace tallix {

class Console;

// Draws the transaction form afresh and writes a stored transaction's
// values into it: the date and cycle in the heading with the cycle's month,
// the description, `number` in the printed number form (as typed or
// advanced, not rounded), the amount, the date, and both accounts with the
// names the look-up finds for them.
void show_on_transaction_form(Console& console, const FormAccounts& accounts,
                              const Transaction& transaction, float number);

}  // namespace tallix
