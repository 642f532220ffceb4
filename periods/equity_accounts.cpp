#include "periods/equity_accounts.hpp"

#include <string>

#include "common/console/console.hpp"
#include "common/console/field_input_editor.hpp"
#include "common/records/field_text.hpp"
#include "periods/screen_lines.hpp"

namespace tallix {

std::optional<EquityRange> equity_range_answer(std::string_view answer) {
  const std::string_view digits = trimmed_field(answer);
  if (digits.empty()) return EquityRange{};
  if (digits.size() > 4) return std::nullopt;
  int first = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    first = first * 10 + (c - '0');
  }
  if (first < kFirstEquityNumber || first > kLastEquityNumber) {
    return std::nullopt;
  }
  return EquityRange{first};
}

std::optional<EquityRange> ask_equity_range(
    Console& console, int row, const std::optional<EquityRange>& now) {
  for (;;) {
    console.set_colours(kHighlightColours);
    console.place_cursor(row, kEquityColumn);
    const std::string typed = field_input_editor(console, kEquityKeys);
    console.set_colours(kNormalColours);
    if (typed.empty()) return now;
    if (const std::optional<EquityRange> range = equity_range_answer(typed)) {
      return range;
    }
    console.beep();
  }
}

}  // namespace tallix
