#include "platform/program_main.hpp"
#include "setup/setup_program.hpp"

int main() { return tallix::program_main("setup", tallix::run_setup); }
