#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "books/year_end.hpp"
#include "books/year_end_standing.hpp"
#include "common/files/posix_storage.hpp"

namespace {

namespace fs = std::filesystem;

// A books folder beside many other files (a shared folder of 20,000) and
// 625 closed years, YEAR-1400 to YEAR-2024, each holding a master file.
class CrowdedFolder {
 public:
  CrowdedFolder() {
    std::string pattern =
        (fs::temp_directory_path() / "tallix-bench-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data());
    for (int n = 0; n < 20000; ++n) {
      std::ofstream(folder_ / ("file-" + std::to_string(n) + ".txt")) << n;
    }
    for (int year = 1400; year < 2025; ++year) {
      const fs::path closed = folder_ / ("YEAR-" + std::to_string(year));
      fs::create_directory(closed);
      std::ofstream(closed / "TLACTPW.DAT") << year;
    }
    std::ofstream(folder_ / "TLACTPW.DAT") << "master";
  }
  ~CrowdedFolder() {
    std::error_code error;
    fs::remove_all(folder_, error);
  }
  CrowdedFolder(const CrowdedFolder&) = delete;
  CrowdedFolder& operator=(const CrowdedFolder&) = delete;

  const fs::path& folder() const { return folder_; }

 private:
  fs::path folder_;
};

// The reopen's look for the newest closed year: one listing of the folder.
void BM_NewestClosedYearInACrowdedFolder(benchmark::State& state) {
  const CrowdedFolder crowded;
  const tallix::PosixStorage storage(crowded.folder().string());
  for (auto _ : state) {
    benchmark::DoNotOptimize(tallix::newest_closed_year(storage));
  }
}
BENCHMARK(BM_NewestClosedYearInACrowdedFolder)->Unit(benchmark::kMillisecond);

// The look every writer takes at its start for markers, another user's
// names and leftovers, in the same folder.
void BM_YearEndStandingInACrowdedFolder(benchmark::State& state) {
  const CrowdedFolder crowded;
  tallix::PosixStorage storage(crowded.folder().string());
  for (auto _ : state) {
    benchmark::DoNotOptimize(tallix::year_end_standing(storage));
  }
}
BENCHMARK(BM_YearEndStandingInACrowdedFolder)->Unit(benchmark::kMillisecond);

}  // namespace
