/*
 * Settles which cycle an option works in, from the master record or from the user.
 */
#include "periods/current_cycle.hpp"

#include "common/console/console.hpp"
#include "common/console/line_input.hpp"
#include "common/records/master_record.hpp"
#include "common/screens/ask_again.hpp"
#include "common/screens/prompt_box.hpp"

namespace tallix {

Cycle cycle_to_work_in(Console& console, const MasterRecord& master) {
  if (const std::optional<Cycle> cycle = Cycle::stored(master.current_cycle)) {
    return *cycle;
  }
  // The answer is only returned, not stored in the record, so a later call asks again.
  return ask_until_accepted(console, [&] {
    prompt_box(console);
    return Cycle::typed(line_input_text(console, "Current Cycle # (1-12) - "));
  });
}

}  // namespace tallix
