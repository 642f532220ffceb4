/*
 * Offers to compare this year's books with last year's and builds the comparison when the user
 * agrees. Both questions go through ask_last_year, whose empty result covers no year to compare,
 * an answer of no, and books not found; the caller gets no comparison in each case.
 */
#include "reports/last_year_question.hpp"

#include <string_view>

#include "common/console/console.hpp"
#include "common/screens/ask_again.hpp"
#include "common/screens/one_key_question.hpp"
#include "common/screens/prompt_box.hpp"
#include "figures/model/last_year.hpp"

namespace tallix {

namespace {

// The position of the key pressed among `keys`, asked until it is one.
int ask_key(Console& console, std::string_view question,
            std::string_view keys) {
  // Drawn once: a key that is refused is waited for again under the same question.
  prompt_box(console, question);
  return ask_until_accepted(
      console, [&] { return letter_answer(console.wait_key(), keys); });
}

// Last year's books when the user asks to compare with them.
std::optional<Figures> ask_last_year(ProgramContext& context,
                                     const Figures& figures) {
  const std::optional<int> year = year_to_compare(figures, context.storage);
  if (!year) return std::nullopt;
  // Positions count from 1 and each letter stands in both cases: Y and y are 1 and 2, N and n are
  // 3 and 4, so over 2 means no.
  if (ask_key(context.console, "Compare with last year (Y/N) - ", "YyNn") > 2) {
    return std::nullopt;
  }
  std::optional<Figures> last_year =
      read_closed_year(context.storage, *year).figures_or_stop();
  // The user said yes but there are no books to show, so this is told until any key.
  if (!last_year) {
    prompt_box(context.console, kNoYearToCompare);
    context.console.wait_key();
  }
  return last_year;
}

}  // namespace

std::optional<YearComparison> ask_income_comparison(ProgramContext& context,
                                                    const Figures& figures,
                                                    int cycle) {
  const std::optional<Figures> last_year = ask_last_year(context, figures);
  if (!last_year) return std::nullopt;
  // C and c are positions 1 and 2; Y and y, 3 and 4, give the year to date.
  const IncomeSpan span =
      ask_key(context.console, "(C)ycle alone or (Y)ear to date - ", "CcYy") <=
              2
          ? IncomeSpan::kCycle
          : IncomeSpan::kYearToDate;
  return compare_income(figures, *last_year, cycle, span);
}

std::optional<YearComparison> ask_balance_sheet_comparison(
    ProgramContext& context, const Figures& figures, int through_cycle) {
  const std::optional<Figures> last_year = ask_last_year(context, figures);
  if (!last_year) return std::nullopt;
  return compare_balance_sheet(figures, *last_year, through_cycle);
}

}  // namespace tallix
