#include "book_screens/audited_program.hpp"
#include "common/platform/program_main.hpp"
#include "reconcile/reconcile_program.hpp"

int main(int argc, char** argv) {
  const tallix::ProgramInfo program{
      "reconcile",
      "Reconciles an asset or liability account against its bank "
      "statements: clears its transactions, finishes each statement and "
      "prints the reconciliation report.",
      tallix::ProgramInfo::Books::kWrites};
  return tallix::program_main(
      program, argc, argv,
      tallix::with_audit_log(program.name, tallix::run_reconcile));
}
