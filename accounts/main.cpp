#include "accounts/account_program.hpp"
#include "book_screens/audited_program.hpp"
#include "common/platform/program_main.hpp"

int main(int argc, char** argv) {
  const tallix::ProgramInfo program{
      "accounts",
      "Keeps the chart of accounts: new accounts, display and change, and the "
      "chart listing.",
      tallix::ProgramInfo::Books::kWrites};
  return tallix::program_main(
      program, argc, argv,
      tallix::with_audit_log(program.name, tallix::run_accounts));
}
