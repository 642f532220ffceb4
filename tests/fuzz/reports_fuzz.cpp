/*
 * Drives the report program with arbitrary keys over seven possibly missing or garbled files, in
 * the main folder and under B.
 */
#include "program_fuzzing.hpp"
#include "reports/reports_program.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  tallix::testing::run_fuzzed_program(
      data, size,
      {"TLACTPW.DAT", "TALLIX.dat", "TALLIX.key", "TLtran.DAT", "B/TALLIX.dat",
       "B/TLtran.DAT", "B/TALLIX.key"},
      tallix::run_reports);
  return 0;
}
