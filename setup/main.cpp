/*
 * Starts run_setup through writer_main, giving it the program's name, its description and the
 * command line.
 */
#include "book_screens/writer_main.hpp"
#include "setup/setup_program.hpp"

int main(int argc, char** argv) {
  return tallix::writer_main(
      "setup",
      "Sets the company up: its name, password, data drive and current cycle, "
      "in the master file TLACTPW.DAT of the current folder.",
      argc, argv, tallix::run_setup);
}
