/*
 * Drives the main menu with arbitrary keys while the master file is missing or holds arbitrary
 * bytes.
 */
#include "program_fuzzing.hpp"
#include "tallix/main_menu.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  tallix::testing::run_fuzzed_program(data, size, {"TLACTPW.DAT"},
                                      tallix::run_main_menu);
  return 0;
}
