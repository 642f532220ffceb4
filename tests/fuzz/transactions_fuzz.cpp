/*
 * Drives the transaction program with arbitrary keys over seven possibly missing or garbled files,
 * in the main folder and under B.
 */
#include "program_fuzzing.hpp"
#include "transactions/transactions_program.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  tallix::testing::run_fuzzed_program(
      data, size,
      {"TLACTPW.DAT", "TALLIX.dat", "TALLIX.key", "TLtran.DAT", "TLajor.DAT",
       "B/TLtran.DAT", "B/TALLIX.key"},
      tallix::run_transactions);
  return 0;
}
