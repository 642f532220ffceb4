#pragma once

#include <optional>
#include <string_view>

#include "figures/amount.hpp"

namespace tallix {

// A CSV amount read as a bank writes it: blanks around it, a sign before or
// after a currency sign ("-$7.50", "$-7.50", "7.50 EUR"), digit-group marks
// between the digits ("1,250.00"; "1.250,00" with the decimal mark ","),
// a decimal mark and its digits. None when it is no number. An empty text
// is none too: the caller tells an empty field from a bad one.
std::optional<PlainDecimal> read_csv_amount(std::string_view text,
                                            char decimal_mark);

}  // namespace tallix
