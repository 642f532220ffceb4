#pragma once

#include <optional>
#include <string_view>

#include "books/equity_range_record.hpp"

namespace tallix {

class Console;

// The question of the company details, as the form prints it.
inline constexpr std::string_view kEquityQuestion =
    " Equity accounts from # - ";
// Its bracketed field: four keys, from this column of its row.
inline constexpr int kEquityKeys = 4;
inline constexpr int kEquityColumn =
    static_cast<int>(kEquityQuestion.size()) + 2;

// The first equity account typed into the field on `row` of the form: the
// range there is (`now`, none when its record is damaged) for Enter alone;
// blanks are no equity accounts, a whole number from 1001 to 2000 the first
// of them (`equity_range_of`). A number outside the liability range, or
// anything but digits and blanks, beeps and is asked again.
std::optional<EquityRange> ask_equity_range(
    Console& console, int row, const std::optional<EquityRange>& now);

}  // namespace tallix
