/*
 * Hands run_accounts to writer_main with the program's name, description and arguments, and
 * returns its result.
 */
#include "accounts/account_program.hpp"
#include "book_screens/writer_main.hpp"

int main(int argc, char** argv) {
  return tallix::writer_main(
      "accounts",
      "Keeps the chart of accounts: new accounts, display and change, and the "
      "chart listing.",
      argc, argv, tallix::run_accounts);
}
