#pragma once

#include <string_view>

namespace tallix {

// Whether a typed amount or beginning balance is a plain decimal, the form
// the figures and the check read exactly: blanks at either end, an
// optional sign, digits with at most one point and at least one digit
// ("1250", "-15.00", "+.5"). Empty text, or blanks only, is one too (it
// counts as 0). "1,250.00", "$64.00", "1E3" and "12 3" are not.
bool is_plain_decimal(std::string_view text);

}  // namespace tallix
