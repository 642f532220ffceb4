#include "platform/program_main.hpp"
#include "screens/coming_soon.hpp"

int main() {
  return tallix::program_main("accounts", [](tallix::ProgramContext& context) {
    return tallix::coming_soon(context, "Account Setup");
  });
}
