#pragma once

#include "transactions/after_option.hpp"

namespace tallix {

class Console;
struct OpenFiles;

// Option 3: asks for a transaction number, shows the transaction, and on
// "Y" takes the corrections over the form, writes the record back under
// its own number and, on request, also as the auto-journal record of that
// number. Asks for the next number until "0", nothing, or a number that
// is refused.
AfterOption change_transaction(Console& console, OpenFiles& files);

}  // namespace tallix
