#include "platform/program_main.hpp"
#include "transactions/transactions_program.hpp"

int main() {
  return tallix::program_main("transactions", tallix::run_transactions);
}
