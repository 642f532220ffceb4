/*
 * Hands the program's name, its description, the command line and run_reconcile to writer_main,
 * whose result is the exit code.
 */
#include "book_screens/writer_main.hpp"
#include "reconcile/reconcile_program.hpp"

int main(int argc, char** argv) {
  return tallix::writer_main(
      "reconcile",
      "Reconciles an asset or liability account against its bank "
      "statements: clears its transactions, finishes each statement and "
      "prints the reconciliation report.",
      argc, argv, tallix::run_reconcile);
}
