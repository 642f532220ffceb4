/*
 * Describes the menu program to program_main, hands it run_main_menu to run, and returns its
 * result as exit status.
 */
#include "common/platform/program_main.hpp"
#include "tallix/main_menu.hpp"

int main(int argc, char** argv) {
  const tallix::ProgramInfo program{
      "tallix",
      "The main menu of the suite: starts the set-up, account, transaction "
      "and report programs.",
      tallix::ProgramInfo::Books::kReads};
  return tallix::program_main(program, argc, argv, tallix::run_main_menu);
}
