#pragma once

#include <optional>
#include <string_view>

#include "figures/model/amount.hpp"

namespace tallix {

// A CSV amount read as hledger reads one: blanks around it, a sign before
// or after a currency sign ("-$7.50", "$-7.50", "7.50 EUR"), parentheses
// for a negative amount, digit-group marks or blanks between the digits
// ("1,250.00"; "1.250,00" with the decimal mark ","), a decimal mark and
// its digits. A decimal mark of 0 is inferred as hledger does: of "." and
// "," the last when both appear, a single mark alone ("12,50" is 12.50),
// the other when one appears more than once ("1,234,567"). None when it is
// no number. An empty text is none too: the caller tells an empty field
// from a bad one.
std::optional<PlainDecimal> read_csv_amount(std::string_view text,
                                            char decimal_mark);

}  // namespace tallix
