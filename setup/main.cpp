#include "book_screens/audited_program.hpp"
#include "common/platform/program_main.hpp"
#include "setup/setup_program.hpp"

int main(int argc, char** argv) {
  const tallix::ProgramInfo program{
      "setup",
      "Sets the company up: its name, password, data drive and current cycle, "
      "in the master file TLACTPW.DAT of the current folder.",
      tallix::ProgramInfo::Books::kWrites};
  return tallix::program_main(
      program, argc, argv,
      tallix::with_audit_log(program.name, tallix::run_setup));
}
