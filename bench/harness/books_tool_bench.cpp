/*
 * Times the books tool beside ledger and hledger on the same books, and some of its commands
 * beside others of its own, then writes one table of times and one of targets. Both foreign
 * programs are looked up and a two-year folder is built before anything is timed. The cases then
 * run in turns through run_once_more, which stores the samples in each ToolCase. Medians taken
 * from those samples give the ratios, and the peak comes from the cases marked as ours.
 */
#include "harness/books_tool_bench.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "harness/child_process.hpp"
#include "harness/results_text.hpp"

namespace tallix::bench {

namespace {

// In KiB, the unit of peak_rss_kib: 8192. The target is strict, so a peak of exactly 8192 does not
// meet it.
constexpr long kMemoryTargetKib = 8 * 1024;

// A TimedCase that also knows whose program it runs. It is passed on as a TimedCase reference, so
// the samples land in the base part; the constructor lets the rows of other programs leave the
// flag out.
struct ToolCase : TimedCase {
  ToolCase(std::string label_text, std::vector<std::string> command,
           bool of_ours = false)
      : TimedCase{std::move(label_text), std::move(command)}, ours(of_ours) {}
  bool ours = false;
};

// Turns the empty path of a failed lookup into an exception that tells how to install the program.
std::string on_path(const std::string& name) {
  const std::string path = find_on_path(name);
  if (path.empty()) {
    throw std::runtime_error(name +
                             " is not installed (tools/ensure-deps --bench "
                             "installs it)");
  }
  return path;
}

// The stderr file is emptied at the start of each run, so a failure quotes the failing run alone.
void run(ToolCase& the_case, const BooksToolBench& bench) {
  run_once_more(the_case, bench.work, bench.work + "/books-tool-stderr.txt");
}

// Takes pointers, so the caller picks the rows and their order without copying samples. The cases
// must stay where they are meanwhile, and each needs at least one run, since the minimum and
// maximum are dereferenced.
void table(std::ostream& out, const std::vector<const ToolCase*>& rows) {
  out << "| program | median ms | min ms | max ms | peak RSS (largest run) "
         "|\n|---|---:|---:|---:|---:|\n";
  for (const ToolCase* row : rows) {
    const auto [low, high] =
        std::minmax_element(row->wall_ms.begin(), row->wall_ms.end());
    out << "| " << row->label << " | " << ms_text(median(row->wall_ms)) << " | "
        << ms_text(*low) << " | " << ms_text(*high) << " | "
        << memory_text(peak_of(*row)) << " |\n";
  }
}

// The books at capacity with a copy of themselves closed as the year
// before, for the comparisons: a folder of its own under `work`.
std::string books_beside_last_year(const BooksToolBench& bench) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(bench.work) / "two-years";
  // A folder left from before would make the copies below fail on files that already exist.
  fs::remove_all(folder);
  fs::create_directories(folder / "YEAR-2000");
  // Both passes copy from `bench.books`, not from the new folder, so the year inside is not copied
  // into itself.
  for (const fs::path& copy : {folder, folder / "YEAR-2000"}) {
    fs::copy(bench.books, copy, fs::copy_options::recursive);
  }
  return folder.string();
}

}  // namespace

void measure_books_tool(const BooksToolBench& bench, std::ostream& out) {
  // Looked up before the books are copied, so a missing program is reported before any work is
  // done.
  const std::string ledger = on_path("ledger");
  const std::string hledger = on_path("hledger");
  // Positions in `cases` below: a new case goes in the same place in both lists, or the ratios
  // compare the wrong programs.
  enum {
    kBalance,
    kLedgerBalance,
    kHledgerBalance,
    kExport,
    kLedgerPrint,
    kIncome,
    kHledgerIncome,
    kBudget,
    kHledgerBudget,
    kIncomeYearToDate,
    kIncomeCompared,
    kBalanceSheet,
    kBalanceSheetCompared,
    kMonths,
    kHledgerMonths,
    kPack,
    kPackCompared,
  };
  const std::string two_years = books_beside_last_year(bench);
  // Each program starts in `bench.work`, so a relative path in these commands would be resolved
  // from there. The two packs are written to different files, and the cases with a year beside
  // them use `two_years` in place of `bench.books`.
  std::vector<ToolCase> cases = {
      {"ours: `tallix-books balance`",
       {bench.books_tool, "-C", bench.books, "balance"},
       true},
      {"ledger: `ledger -f capacity.journal balance`",
       {ledger, "-f", bench.journal, "balance"}},
      {"hledger: `hledger -f capacity.journal balance`",
       {hledger, "-f", bench.journal, "balance"}},
      {"ours: `tallix-books export hledger`",
       {bench.books_tool, "-C", bench.books, "export", "hledger"},
       true},
      {"ledger: `ledger -f capacity.journal print`",
       {ledger, "-f", bench.journal, "print"}},
      {"ours: `tallix-books income --cycle 12`",
       {bench.books_tool, "-C", bench.books, "income", "--cycle", "12"},
       true},
      {"hledger: `hledger -f capacity.journal is`",
       {hledger, "-f", bench.journal, "is"}},
      {"ours: `tallix-books budget --cycle 12`",
       {bench.books_tool, "-C", bench.books, "budget", "--cycle", "12"},
       true},
      {"hledger: `hledger -f capacity-budget.journal bal --budget -M`",
       {hledger, "-f", bench.budget_journal, "bal", "--budget", "-M"}},
      {"ours: `tallix-books income --cycle 12` (the year to date)",
       {bench.books_tool, "-C", two_years, "income", "--cycle", "12"},
       true},
      {"ours: `tallix-books income --cycle 12 --compare --ytd`",
       {bench.books_tool, "-C", two_years, "income", "--cycle", "12",
        "--compare", "--ytd"},
       true},
      {"ours: `tallix-books balance-sheet --cycle 12`",
       {bench.books_tool, "-C", two_years, "balance-sheet", "--cycle", "12"},
       true},
      {"ours: `tallix-books balance-sheet --cycle 12 --compare`",
       {bench.books_tool, "-C", two_years, "balance-sheet", "--cycle", "12",
        "--compare"},
       true},
      {"ours: `tallix-books income --months`",
       {bench.books_tool, "-C", bench.books, "income", "--months"},
       true},
      {"hledger: `hledger -f capacity.journal is -M`",
       {hledger, "-f", bench.journal, "is", "-M"}},
      {"ours: `tallix-books pack --cycle 12 -o pack.html`",
       {bench.books_tool, "-C", bench.books, "pack", "--cycle", "12", "-o",
        bench.work + "/pack.html"},
       true},
      {"ours: `tallix-books pack --cycle 12 -o pack.html` (beside last year)",
       {bench.books_tool, "-C", two_years, "pack", "--cycle", "12", "-o",
        bench.work + "/pack-compared.html"},
       true},
  };
  std::fprintf(stderr,
               "tallix-bench: tallix-books beside ledger and hledger, "
               "%d runs\n",
               bench.runs);
  // Taking turns puts a slow or fast spell of the machine on all the cases, which keeps the ratios
  // between them fair.
  for (int turn = 1; turn <= bench.runs; ++turn) {
    for (ToolCase& the_case : cases) run(the_case, bench);
  }

  out << "\n## tallix-books beside ledger and hledger (shuffled books; "
         "their journal)\n\n";
  table(out,
        {&cases[kBalance], &cases[kLedgerBalance], &cases[kHledgerBalance],
         &cases[kExport], &cases[kLedgerPrint], &cases[kIncome],
         &cases[kHledgerIncome], &cases[kBudget], &cases[kHledgerBudget],
         &cases[kIncomeYearToDate], &cases[kIncomeCompared],
         &cases[kBalanceSheet], &cases[kBalanceSheetCompared], &cases[kMonths],
         &cases[kHledgerMonths], &cases[kPack], &cases[kPackCompared]});
  // How many times longer the first case takes than the second, by their medians: 400 ms over 10
  // ms gives 40.
  const auto ratio = [&](int top, int bottom) {
    return median(cases[static_cast<std::size_t>(top)].wall_ms) /
           median(cases[static_cast<std::size_t>(bottom)].wall_ms);
  };
  long peak = 0;
  for (const ToolCase& the_case : cases) {
    // ledger and hledger are left out, because the memory target concerns our own tool.
    if (!the_case.ours) continue;
    peak = std::max(peak, peak_of(the_case));
  }
  // The verdict is kept apart from the text, so it rests on the unrounded number and not on what
  // the table shows.
  struct Target {
    std::string measure;
    std::string value;
    std::string target;
    bool met;
  };
  // With the other program on top, a larger ratio is better for us, hence the targets with ≥.
  const double ledger_balance = ratio(kLedgerBalance, kBalance);
  const double hledger_balance = ratio(kHledgerBalance, kBalance);
  const double ledger_print = ratio(kLedgerPrint, kExport);
  const double hledger_income = ratio(kHledgerIncome, kIncome);
  const double hledger_budget = ratio(kHledgerBudget, kBudget);
  // Here both sides are ours and the ratio is the cost of the extra work, so these targets are
  // upper limits: 12 ms compared over 8 ms plain gives 1.5, within 2.
  const double income_compared = ratio(kIncomeCompared, kIncomeYearToDate);
  const double sheet_compared = ratio(kBalanceSheetCompared, kBalanceSheet);
  const double months_to_income = ratio(kMonths, kIncome);
  // Back to the other program on top: larger is better again.
  const double hledger_months = ratio(kHledgerMonths, kMonths);
  const double pack_ms = median(cases[kPack].wall_ms);
  const double pack_compared_ms = median(cases[kPackCompared].wall_ms);
  const std::vector<Target> targets = {
      {"ledger balance / tallix-books balance", ratio_text(ledger_balance),
       "≥ 20", ledger_balance >= 20},
      {"hledger balance / tallix-books balance", ratio_text(hledger_balance),
       "≥ 100", hledger_balance >= 100},
      {"ledger print / tallix-books export hledger", ratio_text(ledger_print),
       "≥ 20", ledger_print >= 20},
      {"hledger is / tallix-books income", ratio_text(hledger_income), "≥ 100",
       hledger_income >= 100},
      {"hledger bal --budget -M / tallix-books budget",
       ratio_text(hledger_budget), "≥ 100", hledger_budget >= 100},
      {"income --compare --ytd / income (cycle 12)",
       ratio_text(income_compared), "≤ 2", income_compared <= 2},
      {"balance-sheet --compare / balance-sheet (cycle 12)",
       ratio_text(sheet_compared), "≤ 2", sheet_compared <= 2},
      {"tallix-books income --months / income --cycle 12",
       ratio_text(months_to_income), "≤ 1.5", months_to_income <= 1.5},
      {"hledger is -M / tallix-books income --months",
       ratio_text(hledger_months), "≥ 50", hledger_months >= 50},
      {"tallix-books pack, median", ms_text(pack_ms) + " ms", "< 100 ms",
       pack_ms < 100},
      {"tallix-books pack beside last year, median",
       ms_text(pack_compared_ms) + " ms", "< 100 ms", pack_compared_ms < 100},
      {"peak memory, largest run of tallix-books", memory_text(peak), "< 8 MiB",
       peak < kMemoryTargetKib},
  };
  out << "\n| measure | value | target | |\n|---|---:|---:|---|\n";
  // A missed target is only marked in the table; nothing is thrown for it.
  for (const Target& target : targets) {
    out << "| " << target.measure << " | " << target.value << " | "
        << target.target << " | " << (target.met ? "met" : "**not met**")
        << " |\n";
  }
}

}  // namespace tallix::bench
