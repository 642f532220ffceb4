#include "book_screens/audited_program.hpp"
#include "common/platform/program_main.hpp"
#include "transactions/transactions_program.hpp"

int main(int argc, char** argv) {
  const tallix::ProgramInfo program{
      "transactions",
      "Keeps the journal: new transactions, display and change, and the "
      "activity report.",
      tallix::ProgramInfo::Books::kWrites};
  return tallix::program_main(
      program, argc, argv,
      tallix::with_audit_log(program.name, tallix::run_transactions));
}
