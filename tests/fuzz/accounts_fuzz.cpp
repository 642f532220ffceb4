/*
 * Drives the account program with arbitrary keys over seven data files, in the main folder and
 * under B, that may be missing or garbled.
 */
#include "accounts/account_program.hpp"
#include "program_fuzzing.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  tallix::testing::run_fuzzed_program(
      data, size,
      {"TLACTPW.DAT", "TALLIX.dat", "TALLIX.key", "BUDGET.dat", "YTDAMT.dat",
       "B/TALLIX.dat", "B/TALLIX.key"},
      tallix::run_accounts);
  return 0;
}
