/*
 * Times two programs importing one generated bank statement and writes the comparison as Markdown
 * tables. The count in the base books is lowered before they are exported to a journal, so both
 * programs start from the same transactions. Each turn then resets the copies and runs both cases,
 * which gather the wall times and peak memory that the tables and the two targets are worked out
 * from.
 */
#include "harness/import_bench.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "harness/child_process.hpp"
#include "harness/results_text.hpp"

namespace tallix::bench {

namespace {

namespace fs = std::filesystem;

// In KiB, as peak_of is compared with it: a peak of exactly 8192 misses the target.
constexpr long kMemoryTargetKib = 8 * 1024;
// The report's heading spells out 5,000 as plain text, so a change here needs one there too.
constexpr int kRows = 5000;

constexpr const char* kRules =
    "skip 1\n"
    "fields date, description, amount\n"
    "date-format %d/%m/%Y\n"
    "account1 Assets:0001 ASSET 1\n"
    "account2 Expenses:3001 EXPENSE 3001\n"
    "if ref [0-9]*7$\n"
    "  account2 Expenses:3002 EXPENSE 3002\n"
    "if %amount ^[0-9]\n"
    "  account2 Income:2001 INCOME 2001\n";

// A bank's statement of kRows rows over the year, the same every time.
std::string statement() {
  std::uint32_t seed = 20261225U;
  const auto next = [&seed](std::uint32_t below) {
    // Unsigned arithmetic wraps at 32 bits, and the low eight bits, which repeat soonest in such a
    // generator, are shifted out before the remainder.
    seed = seed * 1664525U + 1013904223U;
    return (seed >> 8) % below;
  };
  std::string csv = "Date,Description,Amount\n";
  char line[96] = {};
  for (int row = 0; row < kRows; ++row) {
    // Days stay within 1 to 28, valid in every month, and next(999) + 1 keeps the amount from
    // being zero. The longest line, such as 28/12/2026,Payee 96 ref 4999,-999.99 and its newline,
    // has 37 characters, so it fits the buffer.
    const int written = std::snprintf(
        line, sizeof line, "%02u/%02u/2026,Payee %u ref %d,%s%u.%02u\n",
        next(28) + 1, next(12) + 1, next(97), row, next(3) == 0 ? "" : "-",
        next(999) + 1, next(100));
    csv.append(line, static_cast<std::size_t>(written));
  }
  return csv;
}

void write_text(const fs::path& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  // Closing flushes the buffer, so a failed last write also shows in the check below.
  file.close();
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

// The capacity books with their count set back to 4,999.
void count_back(const fs::path& books) {
  const fs::path master = books / "TLACTPW.DAT";
  // Opening for input as well keeps the existing bytes; output alone would truncate the file.
  std::fstream file(master, std::ios::binary | std::ios::in | std::ios::out);
  file.seekp(20);
  file.write(" 4999", 5);
  file.close();
  if (!file) throw std::runtime_error("cannot write " + master.string());
}

// Every run's stderr goes to one file of the work folder.
void run(TimedCase& the_case, const std::string& work) {
  run_once_more(the_case, work, work + "/import-stderr.txt");
}

}  // namespace

void measure_books_import(const BooksToolBench& bench, std::ostream& out) {
  const std::string hledger = find_on_path("hledger");
  if (hledger.empty()) {
    throw std::runtime_error(
        "hledger is not installed (tools/ensure-deps --bench installs it)");
  }
  const fs::path work = fs::path(bench.work) / "import";
  fs::remove_all(work);
  fs::create_directories(work);
  const fs::path base = work / "base";
  fs::copy(bench.books, base, fs::copy_options::recursive);
  count_back(base);
  write_text(work / "bank.csv", statement());
  write_text(work / "bank.rules", kRules);
  TimedCase export_case{"tallix-books export hledger",
                        {bench.books_tool, "-C", "base", "export", "hledger",
                         "-o", "base.journal"}};
  run(export_case, work.string());

  // These index the vector below and must follow its order.
  enum { kOurs, kHledger };
  std::vector<TimedCase> cases = {
      {"ours: `tallix-books -C books import bank.csv --rules bank.rules "
       "--cycle 12`",
       {bench.books_tool, "-C", "books", "import", "bank.csv", "--rules",
        "bank.rules", "--cycle", "12"}},
      {"hledger: `hledger -f books.journal import bank.csv --rules-file "
       "bank.rules`",
       {hledger, "-f", "books.journal", "import", "bank.csv", "--rules-file",
        "bank.rules"}},
  };
  std::fprintf(stderr, "tallix-bench: the import beside hledger's, %d runs\n",
               bench.runs);
  for (int turn = 1; turn <= bench.runs; ++turn) {
    // Fresh books and journal each time, and hledger's note of what it
    // imported last gone, so that every run imports all of the file.
    fs::remove_all(work / "books");
    fs::copy(base, work / "books", fs::copy_options::recursive);
    // From the second turn on the target exists, which a plain copy_file would report as an error.
    fs::copy_file(work / "base.journal", work / "books.journal",
                  fs::copy_options::overwrite_existing);
    fs::remove(work / ".latest.bank.csv");
    for (TimedCase& the_case : cases) run(the_case, work.string());
  }

  out << "\n## tallix-books import beside hledger import (5,000 rows into "
         "4,999 transactions)\n\n"
      << "| program | median ms | min ms | max ms | peak RSS (largest run) "
         "|\n|---|---:|---:|---:|---:|\n";
  for (const TimedCase& row : cases) {
    const auto [low, high] =
        std::minmax_element(row.wall_ms.begin(), row.wall_ms.end());
    out << "| " << row.label << " | " << ms_text(median(row.wall_ms)) << " | "
        << ms_text(*low) << " | " << ms_text(*high) << " | "
        << memory_text(peak_of(row)) << " |\n";
  }
  // hledger's time is the numerator: medians of 600 ms and 100 ms give 6, which meets the target.
  const double speed =
      median(cases[kHledger].wall_ms) / median(cases[kOurs].wall_ms);
  const long peak = peak_of(cases[kOurs]);
  out << "\n| measure | value | target | |\n|---|---:|---:|---|\n"
      << "| hledger import / tallix-books import | " << ratio_text(speed)
      << " | ≥ 5 | " << (speed >= 5 ? "met" : "**not met**") << " |\n"
      << "| peak memory, tallix-books import | " << memory_text(peak)
      << " | < 8 MiB | " << (peak < kMemoryTargetKib ? "met" : "**not met**")
      << " |\n";
}

}  // namespace tallix::bench
