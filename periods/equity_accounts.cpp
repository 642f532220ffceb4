#include "periods/equity_accounts.hpp"

#include <string>

#include "books/equity_range.hpp"
#include "common/console/console.hpp"
#include "common/console/line_input.hpp"
#include "common/screens/ask_again.hpp"
#include "common/screens/program_context.hpp"
#include "common/screens/prompt_box.hpp"
#include "periods/periods_books.hpp"
#include "periods/screen_lines.hpp"

namespace tallix {

namespace {

std::string range_line(const std::optional<EquityRange>& range) {
  if (!range) return "Now: the record of the range is damaged";
  if (!range->first_account) {
    return "Now: none (1001 to 2000 are all liabilities)";
  }
  return "Now: accounts " + std::to_string(*range->first_account) + " to " +
         std::to_string(kLastEquityNumber);
}

}  // namespace

std::optional<EquityRange> equity_range_answer(std::string_view answer) {
  if (answer.empty()) return EquityRange{};
  if (answer.size() > 4) return std::nullopt;
  int first = 0;
  for (const char c : answer) {
    if (c < '0' || c > '9') return std::nullopt;
    first = first * 10 + (c - '0');
  }
  if (first < kFirstEquityNumber || first > kLastEquityNumber) {
    return std::nullopt;
  }
  return EquityRange{first};
}

void equity_accounts(ProgramContext& context, PeriodsBooks& books) {
  Console& console = context.console;
  const std::string& drive = books.master.record().data_drive;
  const std::optional<EquityRange> now =
      read_equity_range(books.storage, drive);
  const EquityRange range = ask_until_accepted(console, [&] {
    prompt_box(console);
    lines_below_box(console,
                    {range_line(now), "A number from 1001 to 2000; Enter alone: "
                                      "none."});
    console.place_cursor(10, 20);
    return equity_range_answer(
        line_input_text(console, "Equity accounts from # - "));
  });
  if (now && now->first_account == range.first_account) return;
  write_equity_range(books.storage, drive, range);
}

}  // namespace tallix
