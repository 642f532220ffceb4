#pragma once

#include "transactions/after_option.hpp"

namespace tallix {

class Console;
class Storage;
struct TransactionBooks;

// Option 3: asks for a transaction number, shows the transaction, and on
// "Y" takes the corrections over the form, writes the record back under
// its own number and, on request, also as the auto-journal record of that
// number. Asks for the next number until "0", nothing, or a number that
// is refused. A transaction with a side reconciled on a finished statement
// asks first whether to change it; the side stays reconciled on its
// statement unless the correction moves it to another account.
AfterOption change_transaction(Console& console, Storage& storage,
                               TransactionBooks& books);

}  // namespace tallix
