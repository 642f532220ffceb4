/*
 * Times AccountFiles on a chart of 4000 accounts: the index sort, a repeated look-up and a first
 * look-up on newly opened files. Each benchmark builds its own FullChart, whose temporary folder
 * starts with only the index file, and points a PosixStorage at it. The two look-ups differ in
 * where AccountFiles is built: outside the loop it keeps the index values it has read, inside it
 * begins each pass with none.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "books/account_files.hpp"
#include "common/files/posix_storage.hpp"
#include "common/machine/number_text.hpp"

namespace {

namespace fs = std::filesystem;

// A folder with a full chart: 4000 accounts, the index in falling order, the
// worst case for the sort and for a look-up of the last number.
class FullChart {
 public:
  FullChart() {
    std::string pattern =
        (fs::temp_directory_path() / "tallix-bench-XXXXXX").string();
    // mkdtemp writes the folder's real name over the six X's, so the pattern must be a writable
    // string.
    folder_ = ::mkdtemp(pattern.data());
    write_index();
  }
  ~FullChart() {
    std::error_code error;
    fs::remove_all(folder_, error);
  }
  FullChart(const FullChart&) = delete;
  FullChart& operator=(const FullChart&) = delete;

  void write_index() const {
    std::ofstream index(folder_ / "TALLIX.key",
                        std::ios::binary | std::ios::trunc);
    // Position 1 gets number 4000 and record 1; position 4000 gets number 1 and record 4000.
    for (int n = 1; n <= tallix::kMostAccounts; ++n) {
      std::string number = tallix::number_text(
          static_cast<float>(tallix::kMostAccounts + 1 - n));
      std::string record = tallix::number_text(static_cast<float>(n));
      number.resize(5, ' ');
      record.resize(5, ' ');
      index << number << record;
    }
  }
  const fs::path& folder() const { return folder_; }

 private:
  fs::path folder_;
};

void BM_IndexSortOfAFullChart(benchmark::State& state) {
  FullChart chart;
  tallix::PosixStorage storage(chart.folder().string());
  for (auto _ : state) {
    // The sort leaves the index ascending, so each pass first puts the falling order back, outside
    // the timed part.
    state.PauseTiming();
    chart.write_index();
    tallix::AccountFiles files(storage, "  ",
                               tallix::AccountFiles::Use::kMaintenance);
    state.ResumeTiming();
    files.sort_index(static_cast<float>(tallix::kMostAccounts));
  }
}
BENCHMARK(BM_IndexSortOfAFullChart)->Unit(benchmark::kMillisecond);

void BM_LookUpOfTheLastAccount(benchmark::State& state) {
  FullChart chart;
  tallix::PosixStorage storage(chart.folder().string());
  tallix::AccountFiles files(storage, "  ",
                             tallix::AccountFiles::Use::kLookUpOnly);
  // The first pass reads all 4000 index numbers; later ones find the value already in
  // first_position_ and read only the account record.
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        files.find_account(1.0F, static_cast<float>(tallix::kMostAccounts)));
  }
}
BENCHMARK(BM_LookUpOfTheLastAccount)->Unit(benchmark::kMicrosecond);

// The first look-up of a menu pass: the files opened, the index read in and
// every number in it read once.
void BM_FirstLookUpAfterOpening(benchmark::State& state) {
  FullChart chart;
  tallix::PosixStorage storage(chart.folder().string());
  for (auto _ : state) {
    tallix::AccountFiles files(storage, "  ",
                               tallix::AccountFiles::Use::kLookUpOnly);
    benchmark::DoNotOptimize(
        files.find_account(1.0F, static_cast<float>(tallix::kMostAccounts)));
  }
}
BENCHMARK(BM_FirstLookUpAfterOpening)->Unit(benchmark::kMicrosecond);

}  // namespace
