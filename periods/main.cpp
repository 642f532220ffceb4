#include "book_screens/audited_program.hpp"
#include "common/platform/program_main.hpp"
#include "periods/periods_program.hpp"

int main(int argc, char** argv) {
  const tallix::ProgramInfo program{
      "periods",
      "Moves the books through the year: the month-end close, the "
      "auto-journal posting, the budgets, the year-end close and reopen.",
      tallix::ProgramInfo::Books::kWrites};
  return tallix::program_main(
      program, argc, argv,
      tallix::with_audit_log(program.name, tallix::run_periods));
}
