/*
 * Starts the periods program: writer_main receives its name, its description and run_periods, the
 * menu loop.
 */
#include "book_screens/writer_main.hpp"
#include "periods/periods_program.hpp"

int main(int argc, char** argv) {
  return tallix::writer_main(
      "periods",
      "Moves the books through the year: the month-end close, the "
      "auto-journal posting, the budgets, the year-end close and reopen.",
      argc, argv, tallix::run_periods);
}
