#include "platform/program_main.hpp"
#include "tallix/main_menu.hpp"

int main() { return tallix::program_main("tallix", tallix::run_main_menu); }
