#pragma once

#include <string>
#include <string_view>

#include "books/transaction_record.hpp"

namespace tallix {

// A transaction's two lines in a listing of transactions (the activity
// report, the auto-journal listing, the import's listing), in code page 437
// and without their line ends, each written into `line` so that its room
// serves one transaction after the other.

// Line A: the number in the printed number form from column 1, then the
// description at 10, the amount at 40, the date at 60 and the cycle at 70,
// each cut or padded to its field's width (a field as stored already has
// it).
void transaction_line_a(std::string& line, int number,
                        const TransactionView& transaction);

// Line B: the plus side at 10 and the minus side at 40, each an account
// number and the name shown beside it, as given.
void transaction_line_b(std::string& line, std::string_view plus_side,
                        std::string_view minus_side);

}  // namespace tallix
