#pragma once

#include <string>
#include <string_view>

#include "books/transaction_files.hpp"

namespace tallix {

// A transaction as the activity report lists it, in code page 437
// (books/transaction_listing_lines.hpp). Line A: its number from column 1,
// the description at 10, the amount at 40, the date at 60, the cycle at 70.
// Line B: the plus account and its name at 10, the minus account and its
// name at 40, each number in its 4 characters and each name cut or padded
// to 16.
std::string report_line_a(int number, const Transaction& transaction);
std::string report_line_b(const Transaction& transaction,
                          std::string_view plus_name,
                          std::string_view minus_name);

}  // namespace tallix
