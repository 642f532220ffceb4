#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "audit/audit_year.hpp"
#include "books/audit_trail.hpp"
#include "common/files/posix_storage.hpp"
#include "common/files/sha256.hpp"
#include "figures/model/loaded_books.hpp"

namespace {

namespace fs = std::filesystem;

// A capacity year with its audit log (12,200 entries, 4.9 MB) in a folder of
// its own, written once for every benchmark of the check.
class AuditYearFolder {
 public:
  AuditYearFolder() {
    std::string pattern =
        (fs::temp_directory_path() / "tallix-bench-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data());
    tallix::bench::write_audit_year(folder_.string());
  }
  ~AuditYearFolder() {
    std::error_code error;
    fs::remove_all(folder_, error);
  }
  AuditYearFolder(const AuditYearFolder&) = delete;
  AuditYearFolder& operator=(const AuditYearFolder&) = delete;

  const fs::path& folder() const { return folder_; }

 private:
  fs::path folder_;
};

const AuditYearFolder& audit_year() {
  static const AuditYearFolder year;
  return year;
}

std::string digest(std::span<const std::uint8_t> bytes) {
  return tallix::sha256_hex(bytes);
}

// The check's reading of the log: the chain, the replay, and every file of
// the books compared with what the log gave it.
void BM_VerifyAuditLogOfACapacityYear(benchmark::State& state) {
  tallix::PosixStorage storage(audit_year().folder().string());
  for (auto _ : state) {
    benchmark::DoNotOptimize(tallix::verify_audit_log(storage, digest));
  }
}
BENCHMARK(BM_VerifyAuditLogOfACapacityYear)->Unit(benchmark::kMillisecond);

// The books of the same year read for the figures, as every command reads
// them: what the check does besides the log.
void BM_LoadBooksOfACapacityYear(benchmark::State& state) {
  tallix::PosixStorage storage(audit_year().folder().string());
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        tallix::load_books(storage, tallix::BudgetReading::kRead));
  }
}
BENCHMARK(BM_LoadBooksOfACapacityYear)->Unit(benchmark::kMillisecond);

}  // namespace
