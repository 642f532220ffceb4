/*
 * Drives the setup program with arbitrary keys, starting with a missing or garbled master file.
 */
#include "program_fuzzing.hpp"
#include "setup/setup_program.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  tallix::testing::run_fuzzed_program(data, size, {"TLACTPW.DAT"},
                                      tallix::run_setup);
  return 0;
}
