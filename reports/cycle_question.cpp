/*
 * Asks for a cycle number in the prompt box until the answer is one the question takes. Each try
 * draws the box anew and passes the typed text to a reader whose empty result means ask again.
 */
#include "reports/cycle_question.hpp"

#include "common/console/console.hpp"
#include "common/console/line_input.hpp"
#include "common/screens/ask_again.hpp"
#include "common/screens/prompt_box.hpp"

namespace tallix {

std::optional<int> through_cycle_answer(std::string_view answer) {
  // Taken before the number is read, so that Enter alone means 0, every cycle.
  if (answer.empty()) return 0;
  return typed_cycle_number(answer);
}

int ask_through_cycle(Console& console) {
  return ask_until_accepted(console, [&] {
    prompt_box(console);
    return through_cycle_answer(
        line_input_text(console, "Through Cycle # (0 = all) - "));
  });
}

Cycle ask_one_cycle(Console& console) {
  return ask_until_accepted(console, [&] {
    prompt_box(console);
    return Cycle::typed(line_input_text(console, "Cycle # (1-12) - "));
  });
}

int ask_cycle_or_all(Console& console) {
  return ask_until_accepted(console, [&] {
    prompt_box(console);
    return through_cycle_answer(
        line_input_text(console, "Cycle # (0 = all) - "));
  });
}

}  // namespace tallix
