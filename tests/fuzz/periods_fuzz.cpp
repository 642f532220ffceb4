/*
 * Drives the period program with arbitrary keys over nine possibly missing files; the list's order
 * decides which input fills which file.
 */
#include "periods/periods_program.hpp"
#include "program_fuzzing.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  tallix::testing::run_fuzzed_program(
      data, size,
      {"TLACTPW.DAT", "B/TALLIX.dat", "B/TALLIX.key", "B/YTDAMT.dat",
       "B/TLtran.DAT", "B/TLajor.DAT", "TALLIX.dat", "TLtran.DAT", "CLOSING"},
      tallix::run_periods);
  return 0;
}
