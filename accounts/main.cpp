#include "accounts/account_program.hpp"
#include "platform/program_main.hpp"

int main() { return tallix::program_main("accounts", tallix::run_accounts); }
