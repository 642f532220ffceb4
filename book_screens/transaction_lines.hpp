#pragma once

#include <string_view>

#include "books/transaction_record.hpp"

namespace tallix {

class OutputDevice;

// The column headings of a listing of transactions: TRANS, DESCRIPTION at
// 10, AMT at 40, DATE at 60, CYCLE at 70; + ACCOUNT at 10 and - ACCOUNT at
// 40 below them; then a rule of 76 dashes.
void transaction_columns(OutputDevice& device);

// A transaction's two lines under those headings
// (books/transaction_listing_lines.hpp): the number, description, amount,
// date and cycle; then the plus side and the minus side (an account number
// and the name shown beside it).
void transaction_lines(OutputDevice& device, int number,
                       const TransactionView& transaction,
                       std::string_view plus_side, std::string_view minus_side);

}  // namespace tallix
