/*
 * Passes the program's name, description, arguments and run_transactions to writer_main, whose
 * result becomes the exit status.
 */
#include "book_screens/writer_main.hpp"
#include "transactions/transactions_program.hpp"

int main(int argc, char** argv) {
  return tallix::writer_main(
      "transactions",
      "Keeps the journal: new transactions, display and change, and the "
      "activity report.",
      argc, argv, tallix::run_transactions);
}
