#include "periods/reopen.hpp"

#include <optional>

#include "common/screens/program_context.hpp"
#include "periods/current_cycle.hpp"
#include "periods/periods_books.hpp"
#include "periods/screen_lines.hpp"

namespace tallix {

void reopen(ProgramContext& context, PeriodsBooks& books) {
  const std::optional<int> cycle =
      whole_cycle(books.master.record().current_cycle);
  if (!cycle || *cycle < 2) {
    message_in_box(context.console, "** Nothing to reopen **");
    return;
  }
  const int back = *cycle - 1;
  // The year-to-date field of the reopened month stays: the next close
  // writes it again.
  if (yes_in_box(context.console,
                 "Reopen cycle " + std::to_string(back) + " (Y/N) - ",
                 {"The current cycle goes back from " + std::to_string(*cycle) +
                      " to " + std::to_string(back) + ".",
                  "Transactions can then be entered into cycle " +
                      std::to_string(back) + " again;",
                  "closing it again writes its year-to-date figures anew."})) {
    books.master.write_cycle(back);
  }
}

}  // namespace tallix
