/*
 * Times the check and history commands of `books_tool` on a year that `audit_year` writes first,
 * and the same check on a copy of that year without AUDIT.LOG. The runs add their samples to one
 * vector of cases, and after the last run both Markdown tables are worked out from it. The copy
 * has to be made after the year is written and before the first timed turn.
 */
#include "harness/audit_log_bench.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "harness/child_process.hpp"
#include "harness/results_text.hpp"

namespace tallix::bench {

namespace {

namespace fs = std::filesystem;

constexpr long kMemoryTargetKib = 8 * 1024;

// Every run's stderr goes to one file of the work folder.
void run(TimedCase& the_case, const std::string& work) {
  run_once_more(the_case, work, work + "/audit-stderr.txt");
}

}  // namespace

void measure_audit_log(const AuditLogBench& bench, std::ostream& out) {
  const fs::path work = fs::path(bench.work) / "audit-log";
  // fs::copy with only `recursive` reports an error for a file that already exists, so leftovers
  // here would stop the copy below.
  fs::remove_all(work);
  const fs::path logged = work / "logged";
  const fs::path unlogged = work / "unlogged";
  fs::create_directories(logged);
  // "logged" is relative: run_timed enters the work folder before it starts the program.
  TimedCase year{"tallix-bench-audit-year", {bench.audit_year, "logged"}};
  run(year, work.string());
  // The same books, byte for byte, without their log.
  fs::copy(logged, unlogged, fs::copy_options::recursive);
  fs::remove(unlogged / "AUDIT.LOG");

  // Positions in `cases`, so both lists must keep the same order.
  enum { kCheckLogged, kCheckUnlogged, kHistory, kAccountHistory };
  std::vector<TimedCase> cases = {
      {"ours: `tallix-books check`, with the log",
       {bench.books_tool, "-C", "logged", "check"}},
      {"ours: `tallix-books check`, the same books without it",
       {bench.books_tool, "-C", "unlogged", "check"}},
      {"ours: `tallix-books history 6`",
       {bench.books_tool, "-C", "logged", "history", "6"}},
      {"ours: `tallix-books history --account 100`",
       {bench.books_tool, "-C", "logged", "history", "--account", "100"}},
  };
  std::fprintf(stderr,
               "tallix-bench: the audit log's check and history, %d "
               "runs\n",
               bench.runs);
  // One run of each case per turn, so a slow spell of the machine is spread over them.
  for (int turn = 1; turn <= bench.runs; ++turn) {
    for (TimedCase& the_case : cases) run(the_case, work.string());
  }

  out << "\n## The audit log at capacity (9,999 transactions in batches of "
         "50, 2,000 corrections: 12,200 entries)\n\n"
      << "| program | median ms | min ms | max ms | peak RSS (largest run) "
         "|\n|---|---:|---:|---:|---:|\n";
  for (const TimedCase& row : cases) {
    // Dereferenced below, so at least one run is needed.
    const auto [low, high] =
        std::minmax_element(row.wall_ms.begin(), row.wall_ms.end());
    out << "| " << row.label << " | " << ms_text(median(row.wall_ms)) << " | "
        << ms_text(*low) << " | " << ms_text(*high) << " | "
        << memory_text(peak_of(row)) << " |\n";
  }
  // Medians of 30 ms with the log and 20 ms without give 1.5, which meets the target of 2.
  const double check_ratio = median(cases[kCheckLogged].wall_ms) /
                             median(cases[kCheckUnlogged].wall_ms);
  // The slower of the two stands for both, so both have to stay within 50 ms.
  const double history_ms = std::max(median(cases[kHistory].wall_ms),
                                     median(cases[kAccountHistory].wall_ms));
  long peak = 0;
  for (const TimedCase& the_case : cases) {
    peak = std::max(peak, peak_of(the_case));
  }
  out << "\n| measure | value | target | |\n|---|---:|---:|---|\n"
      << "| check with the log / check without | " << ratio_text(check_ratio)
      << " | ≤ 2 | " << (check_ratio <= 2 ? "met" : "**not met**") << " |\n"
      << "| history of a transaction or an account (the slower) | "
      << ms_text(history_ms) << " | ≤ 50 ms | "
      << (history_ms <= 50 ? "met" : "**not met**") << " |\n"
      << "| peak memory, the check and the history | " << memory_text(peak)
      << " | < 8 MiB | " << (peak < kMemoryTargetKib ? "met" : "**not met**")
      << " |\n";
}

}  // namespace tallix::bench
