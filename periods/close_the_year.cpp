#include "periods/close_the_year.hpp"

#include "common/console/console.hpp"
#include "common/screens/program_context.hpp"
#include "periods/periods_books.hpp"

namespace tallix {

void close_the_year(ProgramContext& context, PeriodsBooks& /*books*/) {
  context.console.beep();
}

}  // namespace tallix
