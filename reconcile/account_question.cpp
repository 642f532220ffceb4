/*
 * Decides which accounts can be reconciled and asks for one by its number, repeating the question
 * until the chart line found passes that test or the user leaves.
 */
#include "reconcile/account_question.hpp"

#include <string>

#include "common/console/console.hpp"
#include "common/console/line_input.hpp"
#include "common/screens/ask_again.hpp"
#include "common/screens/prompt_box.hpp"
#include "figures/model/figures.hpp"

namespace tallix {

bool reconcilable(const ChartAccount& account) {
  return (account.kind == AccountKind::kAsset ||
          account.kind == AccountKind::kLiability) &&
         account.record_number != 0 && !account.deleted() && !account.title();
}

std::optional<ChartLine> ask_account_to_reconcile(Console& console,
                                                  const Figures& figures) {
  using Answer = std::optional<ChartLine>;
  // The optional is nested: an outer none asks again, while an answer that holds none ends the
  // question. So 0 returns without an account, and an unknown number is asked anew.
  return ask_until_accepted(console, [&]() -> std::optional<Answer> {
    prompt_box(console);
    const std::string answer = line_input_text(
        console, "Account # to reconcile - ", QuestionMark::kNone);
    if (answer.empty() || answer == "0") return Answer{};
    const std::optional<ChartLine> line = figures.look_up(answer);
    if (!line || !reconcilable(figures.chart()[*line])) return std::nullopt;
    return Answer{*line};
  });
}

}  // namespace tallix
