/*
 * Asks for a cycle in three wordings, all read by through_cycle_answer; when that gives no value,
 * ask_until_accepted asks again.
 */
#include "reports/cycle_question.hpp"

#include <charconv>
#include <string>

#include "common/console/console.hpp"
#include "common/console/line_input.hpp"
#include "common/screens/ask_again.hpp"
#include "common/screens/prompt_box.hpp"

namespace tallix {

std::optional<int> through_cycle_answer(std::string_view answer) {
  if (answer.empty()) {
    return 0;
  }
  int cycle = 0;
  const char* const end = answer.data() + answer.size();
  const auto [stop, error] = std::from_chars(answer.data(), end, cycle);
  // The whole answer must be digits: "5x" stops early, "+5" and " 5" fail at once, and "-0" needs
  // the sign test because it parses to 0. "012" passes as 12.
  if (error != std::errc{} || stop != end || answer.front() == '-' ||
      cycle > 12) {
    return std::nullopt;
  }
  return cycle;
}

int ask_through_cycle(Console& console) {
  return ask_until_accepted(console, [&] {
    prompt_box(console);
    return through_cycle_answer(
        line_input_text(console, "Through Cycle # (0 = all) - "));
  });
}

int ask_one_cycle(Console& console) {
  return ask_until_accepted(console, [&]() -> std::optional<int> {
    prompt_box(console);
    const std::optional<int> cycle =
        through_cycle_answer(line_input_text(console, "Cycle # (1-12) - "));
    // An empty answer and a typed 0 both arrive as 0, which names no single cycle.
    if (!cycle || *cycle == 0) return std::nullopt;
    return cycle;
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
