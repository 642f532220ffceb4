#include "periods/current_cycle.hpp"

#include <array>
#include <charconv>

#include "common/console/console.hpp"
#include "common/console/line_input.hpp"
#include "common/records/master_record.hpp"
#include "common/screens/ask_again.hpp"
#include "common/screens/prompt_box.hpp"

namespace tallix {

std::optional<int> whole_cycle(float current_cycle) {
  for (int cycle = 1; cycle <= 12; ++cycle) {
    if (current_cycle == static_cast<float>(cycle)) return cycle;
  }
  return std::nullopt;
}

std::optional<int> cycle_answer(std::string_view answer) {
  int cycle = 0;
  const char* const end = answer.data() + answer.size();
  const auto [stop, error] = std::from_chars(answer.data(), end, cycle);
  if (answer.empty() || error != std::errc{} || stop != end ||
      answer.front() == '-' || answer.front() == '+' || cycle < 1 ||
      cycle > 12) {
    return std::nullopt;
  }
  return cycle;
}

int cycle_to_work_in(Console& console, const MasterRecord& master) {
  if (const std::optional<int> cycle = whole_cycle(master.current_cycle)) {
    return *cycle;
  }
  return ask_until_accepted(console, [&] {
    prompt_box(console);
    return cycle_answer(line_input_text(console, "Current Cycle # (1-12) - "));
  });
}

}  // namespace tallix
