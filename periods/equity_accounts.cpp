/*
 * Reads the first equity account from its field on the company details form, repeating until the
 * text is acceptable.
 */
#include "periods/equity_accounts.hpp"

#include <string>

#include "common/console/console.hpp"
#include "common/console/field_input_editor.hpp"
#include "periods/screen_lines.hpp"

namespace tallix {

std::optional<EquityRange> ask_equity_range(
    Console& console, int row, const std::optional<EquityRange>& now) {
  for (;;) {
    console.set_colours(kHighlightColours);
    console.place_cursor(row, kEquityColumn);
    const std::string typed = field_input_editor(console, kEquityKeys);
    console.set_colours(kNormalColours);
    // Tested before equity_range_of, because Enter alone keeps the present range while typed
    // blanks mean no equity accounts.
    if (typed.empty()) return now;
    if (const std::optional<EquityRange> range = equity_range_of(typed)) {
      return range;
    }
    console.beep();
  }
}

}  // namespace tallix
