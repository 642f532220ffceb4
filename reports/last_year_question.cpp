#include "reports/last_year_question.hpp"

#include <string_view>

#include "books/year_end.hpp"
#include "common/console/console.hpp"
#include "common/records/folder_within.hpp"
#include "common/screens/ask_again.hpp"
#include "common/screens/one_key_question.hpp"
#include "common/screens/prompt_box.hpp"
#include "figures/figures_reading.hpp"
#include "figures/last_year.hpp"

namespace tallix {

namespace {

// The position of the key pressed among `keys`, asked until it is one.
int ask_key(Console& console, std::string_view question,
            std::string_view keys) {
  prompt_box(console, question);
  return ask_until_accepted(
      console, [&] { return letter_answer(console.wait_key(), keys); });
}

}  // namespace

std::optional<Figures> ask_last_year(ProgramContext& context,
                                     const Figures& figures) {
  const std::optional<int> year = year_to_compare(figures, context.storage);
  if (!year) return std::nullopt;
  if (ask_key(context.console, "Compare with last year (Y/N) - ", "YyNn") > 2) {
    return std::nullopt;
  }
  FolderWithin closed(context.storage, closed_year_folder(*year));
  std::optional<Figures> last_year = read_figures(closed).figures_or_stop();
  if (!last_year) {
    prompt_box(context.console, kNoYearToCompare);
    context.console.wait_key();
  }
  return last_year;
}

IncomeSpan ask_income_span(Console& console) {
  return ask_key(console, "(C)ycle alone or (Y)ear to date - ", "CcYy") <= 2
             ? IncomeSpan::kCycle
             : IncomeSpan::kYearToDate;
}

}  // namespace tallix
