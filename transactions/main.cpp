#include "platform/program_main.hpp"
#include "screens/coming_soon.hpp"

int main() {
  return tallix::program_main(
      "transactions", [](tallix::ProgramContext& context) {
        return tallix::coming_soon(context, "Transactions");
      });
}
