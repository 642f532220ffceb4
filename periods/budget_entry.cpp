#include "periods/budget_entry.hpp"

#include "common/console/console.hpp"
#include "common/screens/program_context.hpp"
#include "periods/periods_books.hpp"

namespace tallix {

// Not there yet: the key beeps and the menu stays.
void enter_budgets(ProgramContext& context, PeriodsBooks& /*books*/) {
  context.console.beep();
}

}  // namespace tallix
