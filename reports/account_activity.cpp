#include "reports/account_activity.hpp"

#include <optional>
#include <string>
#include <utility>

#include "common/console/console.hpp"
#include "common/console/line_input.hpp"
#include "common/screens/ask_again.hpp"
#include "common/screens/prompt_box.hpp"
#include "common/screens/screen_or_printer.hpp"
#include "figures/listings/listing_lines.hpp"
#include "figures/model/figures.hpp"
#include "figures/statements/cycle_activity.hpp"
#include "reports/cycle_question.hpp"
#include "reports/paged_listing.hpp"
#include "reports/today.hpp"

namespace tallix {

namespace {

// The chart line of the account asked for; none to go back to the menu.
std::optional<ChartLine> ask_for_account(Console& console,
                                         const Figures& figures) {
  // An answer that ends is taken as no account; a number not found is
  // refused and asked again.
  using Answer = std::optional<ChartLine>;
  return ask_until_accepted(console, [&]() -> std::optional<Answer> {
    prompt_box(console);
    const std::string answer =
        line_input_text(console, "Enter the Account # - ");
    // Only these two end; other answers that read as 0 are looked up.
    if (answer == "0" || answer.empty()) {
      return Answer{};
    }
    const Answer account = figures.look_up(answer);
    if (!account) {
      return std::nullopt;
    }
    return account;
  });
}

}  // namespace

void account_activity(ProgramContext& context, const Figures& figures) {
  const std::optional<ChartLine> account =
      ask_for_account(context.console, figures);
  if (!account) {
    return;
  }
  const int cycle = ask_cycle_or_all(context.console);
  ListingOutput output = ask_screen_or_printer(context);
  ListingLines lines = activity_lines(
      figures, cycle_activity(figures, *account, cycle),
      calendar_today(context.console),
      output.to_screen() ? FigureRoom::kScreenColumns : FigureRoom::kWhole);
  print_listing(context.console, std::move(output), std::move(lines.heading),
                lines.groups);
}

}  // namespace tallix
