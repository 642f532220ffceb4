// Runs the programs on books at capacity beside the floors (the least any
// program can do for the same bytes) and beside ledger and hledger, checks
// that ours and the floors write the same bytes, measures what the real
// programs cost while they wait at their menus, and writes it all up:
//   tallix-bench [--runs N] [--out FILE]
// Exits non-zero only when something could not run or the bytes differ;
// targets not met are reported, they are not failures.
#include <sys/statfs.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "harness/audit_log_bench.hpp"
#include "harness/books_tool_bench.hpp"
#include "harness/child_process.hpp"
#include "harness/idle_cost.hpp"
#include "harness/import_bench.hpp"
#include "harness/periods_books.hpp"
#include "harness/results_text.hpp"
#include "harness/terminal_report.hpp"

#ifndef TALLIX_BENCH_BUILD_TYPE
// Used when the build defines no type; the results then show "unknown" in their Build line.
#define TALLIX_BENCH_BUILD_TYPE "unknown"
#endif

namespace tallix::bench {

namespace {

namespace fs = std::filesystem;

// In KiB, as ru_maxrss is: 8192. The comparison is strict, so exactly 8 MiB misses the target.
constexpr long kMemoryTargetKib = 8 * 1024;
// How long each program is watched at its menu; the headings and target names of the write-up
// print the same constant.
constexpr int kIdleSeconds = 5;

// A failure to run: the benchmark stops with its message.
class BenchFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What the command line asked for. An empty `out` means the results go to stdout alone.
struct Options {
  int runs = 11;
  std::string out;
  std::string command_line;
  // Only the section of the audit log (--only audit-log), which needs
  // neither tmux nor ledger nor hledger.
  bool audit_log_only = false;
};

void usage() {
  std::fprintf(stderr,
               "usage: tallix-bench [--runs N] [--out FILE] "
               "[--only audit-log]\n");
}

// Accepts both `--runs 5` and `--runs=5`, and when an option is repeated the last value stands. On
// a mistake it prints why and returns nothing, which main turns into exit status 2.
std::optional<Options> parse_options(int argc, char** argv) {
  Options options;
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    // Puts the command together again for the write-up, with quotes around an argument that has a
    // space. It is text to read and is not run.
    options.command_line += (i == 0 ? "" : " ");
    options.command_line +=
        arg.find(' ') == std::string::npos ? arg : "'" + arg + "'";
  }
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::string value;
    const std::size_t equals = arg.find('=');
    // `--out=a=b` is split at the first equals sign, so the name is `--out` and the value `a=b`.
    const bool joined = arg.rfind("--", 0) == 0 && equals != std::string::npos;
    if (joined) {
      value = arg.substr(equals + 1);
      arg.resize(equals);
    }
    // Names are checked before a value is taken, so an unknown option at the end gets the usage
    // text too.
    if (arg != "--runs" && arg != "--out" && arg != "--only") {
      usage();
      return std::nullopt;
    }
    if (!joined) {
      if (i + 1 >= argc) {
        usage();
        return std::nullopt;
      }
      // Moves past the value as well, so that the loop does not take it for an option.
      value = argv[++i];
    }
    if (arg == "--out") {
      options.out = value;
      continue;
    }
    if (arg == "--only") {
      // The one section that can be asked for alone; another name is refused rather than ignored.
      if (value != "audit-log") {
        usage();
        return std::nullopt;
      }
      options.audit_log_only = true;
      continue;
    }
    char* end = nullptr;
    const long runs = std::strtol(value.c_str(), &end, 10);
    // strtol stops at the first character it cannot use, so "12x" leaves `end` at the x and is
    // refused. An empty value would pass that test and is checked for itself; a number too big for
    // a long comes back as LONG_MAX and fails the upper limit.
    if (value.empty() || *end != '\0' || runs < 1 || runs > 10000) {
      std::fprintf(stderr,
                   "tallix-bench: --runs wants a count from 1 to "
                   "10000, not \"%s\"\n",
                   value.c_str());
      return std::nullopt;
    }
    // Fits an int, as the range was checked above.
    options.runs = static_cast<int>(runs);
  }
  return options;
}

// The temporary folder, removed however the benchmark ends.
class WorkFolder {
 public:
  // Uses TMPDIR when it is set and not empty, else /tmp. A failure throws before the object
  // exists, so the destructor has nothing to remove.
  WorkFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && *tmp ? tmp : "/tmp") +
                          "/tallix-bench.XXXXXX";
    // mkdtemp replaces the six X's in place, so from here on `pattern` holds the real path.
    if (::mkdtemp(pattern.data()) == nullptr) {
      throw BenchFailure("cannot make a temporary folder from " + pattern);
    }
    path_ = pattern;
  }
  // Takes the overload that reports through an error code: an exception leaving a destructor while
  // another is on its way would end the program.
  ~WorkFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  // A copy would remove the folder while the other object still uses it.
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// ---------------------------------------------------------------------------
// The cases
// ---------------------------------------------------------------------------

std::string program_on_path(const std::string& name) {
  // Like on_path of the books tool's section, but it throws BenchFailure. It is also used for its
  // check alone, as with tmux.
  const std::string path = find_on_path(name);
  if (path.empty()) {
    throw BenchFailure(name +
                       " is not installed (tools/ensure-deps --bench "
                       "installs it)");
  }
  return path;
}

// One command to measure and the books it starts from. The plan fills these in before the books
// are written; the runs only read them.
struct Case {
  std::string label;  // as the tables show it
  std::vector<std::string> argv;
  // Without books the command runs in an empty folder, as ledger and hledger do, which get the
  // path of their journal as an argument.
  std::optional<fs::path> books;  // copied fresh for every run
  bool ours = false;
  // A file named here has to exist after the first run, or the benchmark stops, even if nothing
  // compares it later.
  std::vector<std::string> kept;  // files taken from the first run's folder
};

// The samples of one case in order of its runs. `kept` is filled by the first run, so a byte check
// has to come after it.
struct CaseResult {
  std::vector<double> wall_ms;
  std::vector<long> peak_rss_kib;
  std::map<std::string, fs::path> kept;  // file name -> where it was kept
};

// Clears the folder first, because fs::copy reports an error for a file that already exists. With
// this each run starts from the same bytes, whatever the one before wrote.
void fresh_copy(const fs::path& books, const fs::path& run_folder) {
  fs::remove_all(run_folder);
  fs::copy(books, run_folder, fs::copy_options::recursive);
}

// The command as the failure message shows it: the program by its name.
std::string one_line(const std::vector<std::string>& argv) {
  std::string line;
  for (std::size_t i = 0; i < argv.size(); ++i) {
    // Only the program loses its folder; the arguments are shown as they were passed, joined by
    // spaces and without quotes.
    line += i == 0 ? fs::path(argv[i]).filename().string() : " " + argv[i];
  }
  return line;
}

// One run of the case in a fresh copy of its books, added to its result;
// the first run's kept files are moved out of the way for the checks.
void run_once(const Case& the_case, int run, int runs, const fs::path& work,
              const std::string& key, CaseResult& result) {
  // The same path for all cases. That works because runs follow one another and each clears it at
  // its end.
  const fs::path run_folder = work / "run";
  const fs::path error_file = work / "stderr.txt";
  if (the_case.books) {
    fresh_copy(*the_case.books, run_folder);
  } else {
    fs::create_directories(run_folder);
  }
  // Only this call is timed; the copy before it and the clearing up after it do not count.
  const TimedRun timed = run_timed(
      TimedCommand{the_case.argv, run_folder.string(), error_file.string()});
  // Comes before the status check, so that Ctrl-C is reported as an interrupt and not as a failed
  // case.
  stop_if_interrupted();
  if (!succeeded(timed)) {
    std::string errors = file_text(error_file.string());
    while (!errors.empty() && errors.back() == '\n') errors.pop_back();
    throw BenchFailure(the_case.label + ", run " + std::to_string(run) +
                       " of " + std::to_string(runs) + ": `" +
                       one_line(the_case.argv) + "` " +
                       how_it_ended(timed.wait_status) +
                       (errors.empty() ? "" : ":\n" + errors));
  }
  result.wall_ms.push_back(timed.wall_ms);
  result.peak_rss_kib.push_back(timed.peak_rss_kib);
  // Runs count from 1. Later runs add times and peaks, while their files go with the run folder.
  if (run == 1) {
    for (const std::string& name : the_case.kept) {
      const fs::path from = run_folder / name;
      if (!fs::exists(from)) {
        throw BenchFailure(the_case.label + " wrote no " + name);
      }
      // The key is the case's index, which keeps files of the same name apart: the report's goes
      // to 0.LPT1.PRN and its floor's to 1.LPT1.PRN.
      const fs::path to = work / "kept" / (key + "." + name);
      fs::create_directories(to.parent_path());
      // A rename is enough, as both paths lie in the work folder; it would fail across file
      // systems.
      fs::rename(from, to);
      result.kept[name] = to;
    }
  }
  fs::remove_all(run_folder);
}

// ---------------------------------------------------------------------------
// Byte comparison
// ---------------------------------------------------------------------------

struct Comparison {
  std::string what;
  bool same = false;
  // Filled in for both outcomes: the size when the files agree, the place and the bytes around it
  // when they do not.
  std::string detail;
};

// Makes bytes fit for one line of the report: carriage return and newline by their short names,
// other bytes outside printable ASCII in hex, so a tab becomes \x09.
std::string shown_bytes(const std::string& bytes) {
  std::string shown;
  for (const char c : bytes) {
    // Where char is signed, bytes from 128 up are negative and would be taken for control
    // characters below 32.
    const auto code = static_cast<unsigned char>(c);
    if (code == '\r') {
      shown += "\\r";
    } else if (code == '\n') {
      shown += "\\n";
    } else if (code < 32 || code >= 127) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", code);
      shown += hex;
    } else {
      shown += c;
    }
  }
  return shown;
}

// Streams both files; on a difference tells where, with the bytes around it.
Comparison compare_files(const std::string& what, const fs::path& ours,
                         const fs::path& floor) {
  Comparison comparison{what, false, ""};
  std::ifstream a(ours, std::ios::binary);
  std::ifstream b(floor, std::ios::binary);
  // file_size throws for a missing file, so two files that cannot be found do not pass as two
  // equal empty ones.
  const auto size_a = fs::file_size(ours);
  const auto size_b = fs::file_size(floor);
  std::vector<char> chunk_a(64 * 1024);
  std::vector<char> chunk_b(64 * 1024);
  std::uintmax_t offset = 0;
  for (;;) {
    a.read(chunk_a.data(), static_cast<std::streamsize>(chunk_a.size()));
    b.read(chunk_b.data(), static_cast<std::streamsize>(chunk_b.size()));
    const auto got_a = static_cast<std::size_t>(a.gcount());
    const auto got_b = static_cast<std::size_t>(b.gcount());
    // Only the bytes both reads delivered can be compared. The rest of the buffers holds zeros or
    // bytes of an earlier chunk.
    const std::size_t common = std::min(got_a, got_b);
    const auto differ = std::mismatch(
        chunk_a.begin(), chunk_a.begin() + static_cast<std::ptrdiff_t>(common),
        chunk_b.begin());
    // The lengths are tested too, for a file that is the beginning of the other: with 10 bytes
    // against 12 the common part agrees, and the difference is reported at byte 10.
    if (differ.first != chunk_a.begin() + static_cast<std::ptrdiff_t>(common) ||
        got_a != got_b) {
      // Position in the file, not in the chunk: the sixth byte of the second chunk is 65536 + 5 =
      // 65541.
      const auto at =
          offset + static_cast<std::uintmax_t>(differ.first - chunk_a.begin());
      const auto around = [&](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        // Shows up to 120 bytes, starting 60 before the difference: for byte 100, those from 40 to
        // 159. The test keeps the unsigned subtraction from wrapping near the start of the file.
        const std::uintmax_t from = at > 60 ? at - 60 : 0;
        in.seekg(static_cast<std::streamoff>(from));
        std::string bytes(120, '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        bytes.resize(static_cast<std::size_t>(in.gcount()));
        return shown_bytes(bytes);
      };
      comparison.detail = "first difference at byte " + std::to_string(at) +
                          " (ours " + std::to_string(size_a) +
                          " bytes, floor " + std::to_string(size_b) +
                          " bytes)\n    ours:  " + around(ours) +
                          "\n    floor: " + around(floor);
      return comparison;
    }
    offset += got_a;
    // Both reads were equally long here, so a short one means both files ended. A file of exactly
    // 64 KiB goes round once more, reads nothing and stops then.
    if (got_a < chunk_a.size()) break;
  }
  comparison.same = true;
  comparison.detail = "byte-identical, " + std::to_string(size_a) + " bytes";
  return comparison;
}

// ---------------------------------------------------------------------------
// The machine
// ---------------------------------------------------------------------------

std::string first_value(const std::string& path, const std::string& key) {
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(key, 0) != 0) continue;
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string value = line.substr(colon + 1);
    // For a value of blanks alone the search returns npos, and erasing that many characters leaves
    // it empty.
    value.erase(0, value.find_first_not_of(" \t"));
    return value;
  }
  return "unknown";
}

// MemTotal, in GiB.
std::string memory_total() {
  const std::string total = first_value("/proc/meminfo", "MemTotal");
  char* end = nullptr;
  // strtod stops at the unit after the number: "16384000 kB" gives 16384000, which is shown as
  // 15.6 GiB.
  const double kib = std::strtod(total.c_str(), &end);
  // No number was read, so the text is passed on, such as "unknown".
  if (end == total.c_str()) return total;
  char text[32];
  std::snprintf(text, sizeof text, "%.1f GiB", kib / 1024.0 / 1024.0);
  return text;
}

int logical_processors() {
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  int count = 0;
  while (std::getline(in, line)) {
    if (line.rfind("processor", 0) == 0) ++count;
  }
  // Not every architecture's cpuinfo has such lines; without them the standard library's count is
  // used.
  return count > 0 ? count
                   : static_cast<int>(std::thread::hardware_concurrency());
}

// Names the file system the books lie on, since its speed is part of the times. A type not listed
// is shown by its number, so the results still tell it apart.
std::string file_system_of(const fs::path& path) {
  struct statfs info {};
  if (::statfs(path.c_str(), &info) != 0) return "unknown";
  switch (static_cast<unsigned long>(info.f_type)) {
    case 0x01021994UL:
      return "tmpfs";
    case 0xEF53UL:
      return "ext4";
    case 0x58465342UL:
      return "xfs";
    case 0x9123683EUL:
      return "btrfs";
    case 0x794C7630UL:
      return "overlayfs";
    default: {
      char hex[32];
      std::snprintf(hex, sizeof hex, "type 0x%lx",
                    static_cast<unsigned long>(info.f_type));
      return hex;
    }
  }
}

// Local time with its zone, taken when the write-up begins and not when the benchmark started.
std::string now_text() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char text[64];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S %Z", &local);
  return text;
}

// ---------------------------------------------------------------------------
// The write-up
// ---------------------------------------------------------------------------

struct Row {
  // Points into Measurements, whose vectors must not be resized while a row is in use.
  const Case* the_case;
  const CaseResult* result;
};

// One line per row, in the order given. Each result needs at least one run: the minimum and
// maximum of an empty vector cannot be dereferenced.
void timing_table(std::ostream& out, const std::vector<Row>& rows) {
  out << "| program | median ms | min ms | max ms | peak RSS (largest run) "
         "|\n|---|---:|---:|---:|---:|\n";
  for (const Row& row : rows) {
    const auto& wall = row.result->wall_ms;
    out << "| " << row.the_case->label << " | " << ms_text(median(wall))
        << " | " << ms_text(*std::min_element(wall.begin(), wall.end()))
        << " | " << ms_text(*std::max_element(wall.begin(), wall.end()))
        << " | "
        << memory_text(*std::max_element(row.result->peak_rss_kib.begin(),
                                         row.result->peak_rss_kib.end()))
        << " |\n";
  }
}

// Adds one list item per check, with a mismatch in bold so that it stands out among the sizes.
void comparison_lines(std::ostream& out,
                      const std::vector<Comparison>& comparisons) {
  out << "\n";
  for (const Comparison& comparison : comparisons) {
    out << "- " << comparison.what << ": "
        << (comparison.same ? "" : "**MISMATCH**, ") << comparison.detail
        << "\n";
  }
}

struct Target {
  std::string measure;
  std::string value;
  std::string target;
  bool met;
};

// Which case is which; those with byte checks run first, so that a
// mismatch shows at once.
enum CaseIndex {
  // The values are positions in both `cases` and `results`, and they name the kept files. The
  // order of the runs comes from the groups in run_benchmark.
  kReport,
  kReportFloor,
  kTrialBalance,
  kIncomeStatement,
  kBalanceSheet,
  kBudgetReport,
  kChart,
  kChartFloor,
  kStart,
  kStartFloor,
  kNothing,
  kLedger,
  kHledger,
  kMonthClose,
  kYearClose,
  kYearCloseLogged,
  kIncomeCompared,
  kBalanceSheetCompared,
  // Not a case: it stays last, so that its value is the size of the plan.
  kCaseCount,
};

// A program to watch in a terminal, and its cost once it has been watched. The banner is passed to
// measure_idle_cost with the rest of the program's description.
struct IdleProgramCost {
  std::string name;
  std::string binary;
  std::string banner;
  IdleCost cost;
};

// Everything measured, for the write-up.
struct Measurements {
  // `cases` and `results` go together by index, and `results` has to be resized to match before
  // the first run.
  std::vector<Case> cases;
  std::vector<CaseResult> results;
  std::vector<Comparison> report_checks;
  std::vector<Comparison> chart_checks;
  std::vector<IdleProgramCost> idle;
  // The report in a real terminal, from the P key to the menu back.
  std::vector<double> terminal_report_ms;

  double median_ms(CaseIndex index) const {
    return median(results[index].wall_ms);
  }
  bool all_same() const {
    // A single mismatch in either list is enough. Lists without checks count as the same, so the
    // answer means something only after the checks were made.
    for (const auto* checks : {&report_checks, &chart_checks}) {
      for (const Comparison& check : *checks) {
        if (!check.same) return false;
      }
    }
    return true;
  }
};

// Describes the cases without running them. The folders and the journal need not exist yet, but
// the programs do: one that is missing throws here, before time is spent on writing books.
std::vector<Case> plan_cases(const fs::path& bin, const fs::path& shuffled,
                             const fs::path& falling, const fs::path& journal,
                             const fs::path& month, const fs::path& year,
                             const fs::path& year_logged,
                             const fs::path& two_years) {
  // Finds a program in the benchmark's own folder, not on PATH, so that what is measured comes
  // from the same build.
  const auto beside = [&](const std::string& name) {
    const fs::path path = bin / name;
    if (::access(path.c_str(), X_OK) != 0) {
      throw BenchFailure(path.string() +
                         " is missing: build every target of build-bench");
    }
    return path.string();
  };
  const std::string headless = beside("tallix-headless");
  const std::string ledger = program_on_path("ledger");
  const std::string hledger = program_on_path("hledger");
  // Sized in advance so that cases can be set by index in whatever order. One left unset would
  // have an empty command.
  std::vector<Case> cases(kCaseCount);
  // This case and its floor keep the same file from the same books; the byte check depends on
  // that.
  cases[kReport] = {"ours: `tallix-headless transactions BENCH4PX`",
                    {headless, "transactions", "BENCH4PX"},
                    shuffled,
                    true,
                    {"LPT1.PRN"}};
  cases[kReportFloor] = {"floor: `tallix-floor-report`",
                         {beside("tallix-floor-report")},
                         shuffled,
                         false,
                         {"LPT1.PRN"}};
  // The label spells the carriage return as a shell would want it typed, while the argument holds
  // the real character, since no shell is involved.
  cases[kTrialBalance] = {"ours: `tallix-headless reports $'BENCH1\\rPX'`",
                          {headless, "reports", "BENCH1\rPX"},
                          shuffled,
                          true,
                          {"LPT1.PRN"}};
  cases[kIncomeStatement] = {"ours: `tallix-headless reports $'BENCH512\\rPX'`",
                             {headless, "reports", "BENCH512\rPX"},
                             shuffled,
                             true,
                             {"LPT1.PRN"}};
  cases[kBalanceSheet] = {"ours: `tallix-headless reports $'BENCH6\\rPX'`",
                          {headless, "reports", "BENCH6\rPX"},
                          shuffled,
                          true,
                          {"LPT1.PRN"}};
  cases[kBudgetReport] = {"ours: `tallix-headless reports $'BENCH712\\rPX'`",
                          {headless, "reports", "BENCH712\rPX"},
                          shuffled,
                          true,
                          {"LPT1.PRN"}};
  // The statements beside last year's: the same books closed as the year
  // before stand beside them.
  cases[kIncomeCompared] = {
      "ours: `tallix-headless reports $'BENCH512\\rYYPX'` (beside last year)",
      {headless, "reports", "BENCH512\rYYPX"},
      two_years,
      true,
      {"LPT1.PRN"}};
  cases[kBalanceSheetCompared] = {
      "ours: `tallix-headless reports $'BENCH612\\rYPX'` (beside last year)",
      {headless, "reports", "BENCH612\rYPX"},
      two_years,
      true,
      {"LPT1.PRN"}};
  // Keeps two files, the listing and TALLIX.key, and both are compared with the floor's.
  cases[kChart] = {"ours: `tallix-headless accounts BENCH4PX`",
                   {headless, "accounts", "BENCH4PX"},
                   falling,
                   true,
                   {"LPT1.PRN", "TALLIX.key"}};
  cases[kChartFloor] = {"floor: `tallix-floor-chart`",
                        {beside("tallix-floor-chart")},
                        falling,
                        false,
                        {"LPT1.PRN", "TALLIX.key"}};
  cases[kStart] = {"ours: `tallix-headless transactions BENCHX`",
                   {headless, "transactions", "BENCHX"},
                   shuffled,
                   true,
                   {}};
  cases[kStartFloor] = {"floor: `tallix-floor-start`",
                        {beside("tallix-floor-start")},
                        shuffled,
                        false,
                        {}};
  // Shows what starting and ending a process costs by itself, a share that the times beside it
  // contain as well.
  cases[kNothing] = {"for scale: `true` (coreutils, does nothing)",
                     {program_on_path("true")},
                     shuffled,
                     false,
                     {}};
  // No books to copy: the journal is read where it lies, by its path, and is shared by the runs.
  cases[kLedger] = {"ledger: `ledger -f capacity.journal register`",
                    {ledger, "-f", journal.string(), "register"},
                    std::nullopt,
                    false,
                    {}};
  cases[kHledger] = {"hledger: `hledger -f capacity.journal register`",
                     {hledger, "-f", journal.string(), "register"},
                     std::nullopt,
                     false,
                     {}};
  // The fresh copy matters here, since a close changes the books: a second run in the same folder
  // would not start from the same state. YTDAMT.dat is kept but not compared, so naming it only
  // makes sure that it is there.
  cases[kMonthClose] = {"ours: `tallix-headless periods BENCH1YX` (cycle 3)",
                        {headless, "periods", "BENCH1YX"},
                        month,
                        true,
                        {"YTDAMT.dat"}};
  cases[kYearClose] = {
      "ours: `tallix-headless periods $'BENCH4\\r1500\\rYX'` (cycle 12)",
      {headless, "periods", "BENCH4\r1500\rYX"},
      year,
      true,
      {"TLACTPW.DAT"}};
  // The same close through the audit log, AUDIT.LOG beside the books: the
  // close archives it and begins the new year's with the books as found.
  cases[kYearCloseLogged] = {
      "ours: `tallix-headless periods-audited $'BENCH4\\r1500\\rYX'` "
      "(cycle 12, AUDIT.LOG beside the books)",
      {headless, "periods-audited", "BENCH4\r1500\rYX"},
      year_logged,
      true,
      {"AUDIT.LOG"}};
  return cases;
}

// Closes cycle 11 of the books through the audit log, so that they stand
// at cycle 12 with AUDIT.LOG beside them.
void close_a_month_through_the_log(const fs::path& bin, const fs::path& work,
                                   const fs::path& books) {
  const fs::path error_file = work / "stderr.txt";
  // Runs in `books` itself and not in a copy, because the changed books are what the year-end case
  // starts from. Its time is not used.
  const TimedRun run =
      run_timed(TimedCommand{{(bin / "tallix-headless").string(),
                              "periods-audited", kLoggedMonthCloseKeys},
                             books.string(),
                             error_file.string()});
  // Status 0 alone is not enough: without AUDIT.LOG the later case would not measure a close
  // through the log.
  if (!succeeded(run) || !fs::exists(books / "AUDIT.LOG")) {
    throw BenchFailure("the month-end close through the log " +
                       how_it_ended(run.wait_status) + ":\n" +
                       file_text(error_file.string()));
  }
}

// The journal with the budgets, beside the plain one.
fs::path budget_journal_of(const fs::path& journal) {
  return journal.parent_path() / "capacity-budget.journal";
}

// Runs the writer once for each order. It has to finish before anything copies the books or reads
// the journals.
void write_books(const std::string& books_tool, const fs::path& work,
                 const fs::path& shuffled, const fs::path& falling,
                 const fs::path& journal) {
  std::fprintf(stderr, "tallix-bench: writing the books in %s\n", work.c_str());
  for (const auto& [folder, order] :
       {std::pair{shuffled, "shuffled"}, std::pair{falling, "falling"}}) {
    fs::create_directories(folder);
    std::vector<std::string> argv = {books_tool, folder.string(), order};
    // The journals are asked for once, with the shuffled books, so the falling ones have no
    // journal of their own.
    if (folder == shuffled) {
      argv.push_back(journal.string());
      argv.push_back(budget_journal_of(journal).string());
    }
    const fs::path error_file = work / "stderr.txt";
    const TimedRun made =
        run_timed(TimedCommand{argv, work.string(), error_file.string()});
    // Checked after each order, so that a half-written set of books is not measured.
    if (!succeeded(made)) {
      throw BenchFailure("tallix-bench-books " + std::string(order) + " " +
                         how_it_ended(made.wait_status) + ": " +
                         file_text(error_file.string()));
    }
  }
}

// Compares a file kept from two cases, records the outcome and says a mismatch at once on stderr.
// It does not stop the benchmark; the exit status is settled at the end. `at` throws if the first
// run of either case has not kept the file.
void check_bytes(Measurements& measured, std::vector<Comparison>& checks,
                 const std::string& what, CaseIndex ours, CaseIndex floor_case,
                 const std::string& name) {
  checks.push_back(compare_files(what, measured.results[ours].kept.at(name),
                                 measured.results[floor_case].kept.at(name)));
  if (!checks.back().same) {
    std::fprintf(stderr, "tallix-bench: MISMATCH in %s: %s\n", what.c_str(),
                 checks.back().detail.c_str());
  }
}

void measure_idle(Measurements& measured, const fs::path& bin,
                  const fs::path& work, const fs::path& books) {
  // The costs start empty and are filled in by the loop below, which therefore goes over the
  // programs by reference.
  measured.idle = {
      {"transactions",
       (bin / "transactions").string(),
       "** TRANSACTION **",
       {}},
      {"accounts", (bin / "accounts").string(), "** ACCT SETUP **", {}},
      {"periods", (bin / "periods").string(), "** PERIODS AND BUDGETS **", {}},
  };
  // The server's socket goes with the work folder.
  const std::string socket = (work / "tmux.socket").string();
  // The process id keeps the names of two benchmarks running at the same time apart; the program's
  // name is added for each session.
  const std::string session = "tallix-bench-" + std::to_string(::getpid());
  for (IdleProgramCost& program : measured.idle) {
    if (::access(program.binary.c_str(), X_OK) != 0) {
      throw BenchFailure(program.binary +
                         " is missing: build every target of build-bench");
    }
    std::fprintf(stderr, "tallix-bench: %s waiting at its menu in tmux, %d s\n",
                 program.name.c_str(), kIdleSeconds);
    const fs::path folder = work / ("idle-" + program.name);
    // Each program gets books of its own, so that none starts from what another may have written.
    fresh_copy(books, folder);
    // Errors are caught only to add the program's name. An interrupt that arrives as an exception
    // takes this way too.
    try {
      program.cost = measure_idle_cost(
          IdleProgram{program.binary, folder.string(), program.banner, "BENCH",
                      socket, session + "-" + program.name, kIdleSeconds});
    } catch (const std::exception& failure) {
      throw BenchFailure("idle cost of " + program.name + ": " +
                         failure.what());
    }
    fs::remove_all(folder);
  }
}

// Times the report in a real terminal and then checks the file it printed. The check needs the
// floor's file, so the first run of kReportFloor has to be over by now.
void measure_report_in_terminal(Measurements& measured, const fs::path& bin,
                                const fs::path& work, const fs::path& books,
                                int runs) {
  const std::string binary = (bin / "transactions").string();
  std::fprintf(stderr,
               "tallix-bench: the report in tmux, from the P key to the "
               "menu, %d run%s\n",
               runs, runs == 1 ? "" : "s");
  const fs::path folder = work / "terminal-report";
  // One copy serves the whole session, unlike the headless cases with a new one for each run.
  fresh_copy(books, folder);
  // Lies outside the session's folder, which is removed before the file is compared.
  const fs::path kept = work / "kept" / "terminal-report.LPT1.PRN";
  fs::create_directories(kept.parent_path());
  try {
    measured.terminal_report_ms = measure_terminal_report(TerminalReport{
        binary, folder.string(), "BENCH", (work / "tmux.socket").string(),
        "tallix-bench-report-" + std::to_string(::getpid()), runs,
        kept.string()});
  } catch (const std::exception& failure) {
    throw BenchFailure("the report in tmux: " + std::string(failure.what()));
  }
  fs::remove_all(folder);
  // Goes into the same list as the headless check, so a mismatch here also makes the benchmark
  // exit with status 1.
  measured.report_checks.push_back(compare_files(
      "LPT1.PRN of the report in the terminal, ours and the floor", kept,
      measured.results[kReportFloor].kept.at("LPT1.PRN")));
  if (!measured.report_checks.back().same) {
    std::fprintf(stderr, "tallix-bench: MISMATCH in %s: %s\n",
                 measured.report_checks.back().what.c_str(),
                 measured.report_checks.back().detail.c_str());
  }
}

// Records what the times depend on: the processor, the memory, the kernel, the build and the file
// system of the books. Without these, two sets of results could not be compared.
void write_machine(std::ostream& out, const Options& options,
                   const fs::path& work) {
  utsname system{};
  ::uname(&system);
  out << "# Benchmark results\n\n"
      << "- Machine: " << first_value("/proc/cpuinfo", "model name") << ", "
      << logical_processors() << " logical processors, " << memory_total()
      << " memory\n"
      << "- Kernel: " << system.sysname << " " << system.release << " "
      << system.version << " " << system.machine << "\n"
      << "- Date: " << now_text() << "\n"
      << "- Command: `" << options.command_line << "`\n"
      << "- Build: " << TALLIX_BENCH_BUILD_TYPE << ", compiler "
#if defined(__GNUC__) && !defined(__clang__)
      << "GCC "
#endif
      << __VERSION__ << "\n"
      << "- Books: 4000 accounts, 9999 transactions, in "
      << file_system_of(work) << " (" << work.parent_path().string() << ")\n"
      << "- Each case ran " << options.runs
      << " times, each run in a fresh copy of the books (the copy not "
         "timed), ours and its floor taking turns; wall time from fork to "
         "wait4, peak memory the child's ru_maxrss\n";
}

// Writes the sections from the finished measurements and runs nothing itself. It has to come after
// the terminal and idle measurements, because it takes the minimum and maximum of the terminal's
// times.
void write_cases(std::ostream& out, const Measurements& measured) {
  // Pairs each case with its result by index, in the order in which the table is to show them. The
  // rows point into `measured`, which outlives them.
  const auto rows = [&](std::initializer_list<CaseIndex> indexes) {
    std::vector<Row> chosen;
    for (const CaseIndex index : indexes) {
      chosen.push_back({&measured.cases[index], &measured.results[index]});
    }
    return chosen;
  };
  out << "\n## Activity report to the printer (shuffled books)\n\n";
  timing_table(out, rows({kReport, kReportFloor, kLedger, kHledger}));
  // Dividing by the floor shows how far ledger and hledger are from the least possible work, as a
  // scale for the targets further down.
  out << "\nFor scale, what the floor itself reaches: ledger / floor "
      << ratio_text(measured.median_ms(kLedger) /
                    measured.median_ms(kReportFloor))
      << ", hledger / floor "
      << ratio_text(measured.median_ms(kHledger) /
                    measured.median_ms(kReportFloor))
      << ".\n";
  comparison_lines(out, measured.report_checks);

  out << "\n## Trial balance to the printer beside the activity report "
         "(shuffled books)\n\n";
  // The report appears again with the samples it already has; it is not run a second time for this
  // table.
  timing_table(out, rows({kTrialBalance, kReport}));
  out << "\n## The statements to the printer beside the trial balance "
         "(shuffled books, a budget for every income and expense account)"
         "\n\n";
  timing_table(
      out, rows({kTrialBalance, kIncomeStatement, kBalanceSheet, kBudgetReport,
                 kIncomeCompared, kBalanceSheetCompared}));
  const std::vector<double>& terminal = measured.terminal_report_ms;
  out << "\n## Activity report to the printer in a real terminal (tmux, "
         "80 x 25)\n\n"
      << "The real `transactions` program, signed on and at its menu, then "
         "`4`: from the P key sent through a tmux client kept attached (as "
         "a terminal is) to the menu's prompt drawn again in the "
         "terminal's output as that client receives it, "
      << terminal.size() << " reports in one session.\n\n"
      << "| program | median ms | min ms | max ms |\n|---|---:|---:|---:|\n"
      << "| `transactions`, P to the menu | " << ms_text(median(terminal))
      << " | " << ms_text(*std::min_element(terminal.begin(), terminal.end()))
      << " | " << ms_text(*std::max_element(terminal.begin(), terminal.end()))
      << " |\n";

  out << "\n## Chart of accounts to the printer, index sorted first "
         "(falling books)\n\n";
  timing_table(out, rows({kChart, kChartFloor}));
  comparison_lines(out, measured.chart_checks);

  out << "\n## Start-up to the first menu and exit\n\n";
  timing_table(out, rows({kStart, kStartFloor, kNothing}));

  out << "\n## The month-end close and the year-end close (shuffled books)\n\n"
      << "The whole run of the periods program: start, sign-on, the books "
         "read, the close written, the menu drawn again and the exit; the "
         "close alone, from the Y key to the menu, takes less.\n\n";
  timing_table(out, rows({kMonthClose, kYearClose, kYearCloseLogged}));

  out << "\n## Waiting at the menu (the real programs in tmux, 80 x 25, "
      << kIdleSeconds << " s)\n\n"
      << "| program | processor ticks | processor ms | peak RSS (VmHWM) "
         "|\n|---|---:|---:|---:|\n";
  // Ticks are shown with their rate, since the milliseconds can be no finer than one tick: at 100
  // a second, 10 ms.
  for (const IdleProgramCost& program : measured.idle) {
    out << "| `" << program.name << "` | " << program.cost.ticks << " (of "
        << program.cost.ticks_per_second << " a second) | "
        << format("%.0f", program.cost.ms) << " | "
        << memory_text(program.cost.peak_rss_kib) << " |\n";
  }
}

// Works out the verdicts from the medians and the peaks. A missed target is only marked; the exit
// status depends on the byte checks and on whether everything ran.
void write_targets(std::ostream& out, const Measurements& measured) {
  // The largest single run of the cases marked as ours. The floors, ledger, hledger and `true` are
  // skipped, and the programs watched in tmux are not in it.
  long ours_peak = 0;
  for (std::size_t i = 0; i < measured.cases.size(); ++i) {
    if (!measured.cases[i].ours) continue;
    for (const long kib : measured.results[i].peak_rss_kib) {
      ours_peak = std::max(ours_peak, kib);
    }
  }
  // The first median over the second: 6 ms for the report and 4 ms for its floor give 1.5, within
  // the limit of 2.
  const auto ratio = [&](CaseIndex top, CaseIndex bottom) {
    return measured.median_ms(top) / measured.median_ms(bottom);
  };
  const double report_ratio = ratio(kReport, kReportFloor);
  // The times from the terminal have no case of their own, so this ratio is worked out by hand.
  const double terminal_ratio =
      measured.median_ms(kLedger) / median(measured.terminal_report_ms);
  // ledger is on top here, so larger is better: 1200 ms over 8 ms gives 150, which meets 100.
  const double ledger_ratio = ratio(kLedger, kReport);
  const double hledger_ratio = ratio(kHledger, kReport);
  const double trial_ratio = ratio(kTrialBalance, kReport);
  const double chart_ratio = ratio(kChart, kChartFloor);
  const double start_ratio = ratio(kStart, kStartFloor);
  const double month_ms = measured.median_ms(kMonthClose);
  const double year_ms = measured.median_ms(kYearClose);
  // Each verdict uses the number itself and not its text, so a value just beyond a limit is not
  // met even where rounding shows the limit.
  std::vector<Target> targets = {
      {"report / report floor", ratio_text(report_ratio), "≤ 2",
       report_ratio <= 2},
      {"ledger / report", ratio_text(ledger_ratio), "≥ 100",
       ledger_ratio >= 100},
      {"trial balance / report", ratio_text(trial_ratio), "≤ 2",
       trial_ratio <= 2},
      {"income statement / trial balance",
       ratio_text(ratio(kIncomeStatement, kTrialBalance)), "≤ 1.5",
       ratio(kIncomeStatement, kTrialBalance) <= 1.5},
      {"balance sheet / trial balance",
       ratio_text(ratio(kBalanceSheet, kTrialBalance)), "≤ 1.5",
       ratio(kBalanceSheet, kTrialBalance) <= 1.5},
      {"budget report / trial balance",
       ratio_text(ratio(kBudgetReport, kTrialBalance)), "≤ 1.5",
       ratio(kBudgetReport, kTrialBalance) <= 1.5},
      {"ledger / report in the terminal (P to the menu)",
       ratio_text(terminal_ratio), "≥ 100", terminal_ratio >= 100},
      {"chart listing / chart floor", ratio_text(chart_ratio), "≤ 2",
       chart_ratio <= 2},
      {"start-up / start floor", ratio_text(start_ratio), "≤ 2",
       start_ratio <= 2},
      {"month-end close, whole run", ms_text(month_ms), "< 50 ms",
       month_ms < 50},
      {"year-end close, whole run", ms_text(year_ms), "< 500 ms",
       year_ms < 500},
  };
  for (const IdleProgramCost& program : measured.idle) {
    // The verdict goes by the ticks, as whole numbers: one single tick in the whole wait misses
    // the target of 0.
    targets.push_back({"processor ms in " + std::to_string(kIdleSeconds) +
                           " s at the menu, `" + program.name + "`",
                       format("%.0f", program.cost.ms), "0",
                       program.cost.ticks == 0});
  }
  targets.push_back({"peak memory, largest run of ours", memory_text(ours_peak),
                     "< 8 MiB", ours_peak < kMemoryTargetKib});

  out << "\n## Targets (times compared by their medians)\n\n"
      << "| measure | value | target | |\n|---|---:|---:|---|\n";
  for (const Target& target : targets) {
    out << "| " << target.measure << " | " << target.value << " | "
        << target.target << " | " << (target.met ? "met" : "**not met**")
        << " |\n";
  }
  // Only ledger has a target; hledger stands beside it for comparison.
  out << "\nFor comparison, no target: hledger / report "
      << ratio_text(hledger_ratio) << ".\n";
  // Repeated at the end, as the mismatch itself stands further up among the sections.
  if (!measured.all_same()) {
    out << "\n**The bytes of ours and of the floor differ: see above.**\n";
  }
}

}  // namespace

// Writes to stdout first, so that the results are not lost when the file cannot be written.
void write_text(const std::string& text, const Options& options) {
  std::cout << text << std::flush;
  if (!options.out.empty()) {
    std::ofstream file(options.out, std::ios::binary | std::ios::trunc);
    file << text;
    // Closed before the test, because a full disk may show only when the buffer is flushed.
    file.close();
    if (!file) throw BenchFailure("cannot write " + options.out);
  }
}

// Checks the helpers, writes the books, runs the cases, and puts the whole write-up together
// before printing it. Returns 1 when the bytes differ and 0 otherwise; what could not run is
// thrown to main.
int run_benchmark(const Options& options) {
  std::error_code error;
  // The link leads to the running program itself, so the helpers are found beside it from whatever
  // folder it was started.
  const fs::path bin = fs::read_symlink("/proc/self/exe", error).parent_path();
  if (error) throw BenchFailure("cannot find the folder of tallix-bench");
  const fs::path books_tool = bin / "tallix-bench-books";
  // Both are needed later on; checking now saves a long run that would fail near its end.
  for (const fs::path& helper : {books_tool, bin / "tallix-bench-audit-year"}) {
    if (::access(helper.c_str(), X_OK) != 0) {
      throw BenchFailure(helper.string() +
                         " is missing: build every target of build-bench");
    }
  }
  // The work folder is still unknown here, so `work` stays empty and each use fills it in on a
  // copy.
  const AuditLogBench audit_log_bench{
      (bin / "tallix-books").string(),
      (bin / "tallix-bench-audit-year").string(), "", options.runs};
  // Decided before tmux, ledger and hledger are looked for, so this section runs without them.
  if (options.audit_log_only) {
    WorkFolder work;
    AuditLogBench bench = audit_log_bench;
    bench.work = work.path().string();
    std::ostringstream out;
    measure_audit_log(bench, out);
    write_text(out.str(), options);
    return 0;
  }
  // Only the check matters; the path is not used.
  program_on_path("tmux");

  // Created before the books, and its destructor runs on a return and on a caught exception alike,
  // so the folder goes in both cases.
  WorkFolder work;
  const fs::path shuffled = work.path() / "shuffled";
  const fs::path falling = work.path() / "falling";
  const fs::path journal = work.path() / "capacity.journal";
  Measurements measured;
  const fs::path month = work.path() / "month";
  const fs::path year = work.path() / "year";
  const fs::path year_logged = work.path() / "year-logged";
  const fs::path two_years = work.path() / "two-years";
  // Planned before the books are written: the paths are enough for it, and a missing program shows
  // here.
  measured.cases = plan_cases(bin, shuffled, falling, journal, month, year,
                              year_logged, two_years);
  write_books(books_tool.string(), work.path(), shuffled, falling, journal);
  // Takes the shuffled books, so it follows write_books. The close on the next line needs
  // `year_logged` and changes it before the cases copy it.
  write_periods_books(shuffled, month, year, year_logged);
  close_a_month_through_the_log(bin, work.path(), year_logged);
  // Copies the shuffled books twice, into the folder itself and into YEAR-2000 inside it. The
  // source lies elsewhere, so the copy does not run into itself.
  for (const fs::path& copy : {two_years, two_years / "YEAR-2000"}) {
    fs::create_directories(copy);
    fs::copy(shuffled, copy, fs::copy_options::recursive);
  }

  // The cases compared with each other take turns, run by run, so that a
  // machine that slows down or speeds up meanwhile weighs on them alike.
  measured.results.resize(measured.cases.size());
  // Each case has to stand in exactly one group: left out, it would reach the tables without
  // samples; named twice, it would have twice the runs.
  const std::vector<std::vector<CaseIndex>> groups = {
      {kReport, kReportFloor, kTrialBalance, kIncomeStatement, kBalanceSheet,
       kBudgetReport},
      {kChart, kChartFloor},
      {kStart, kStartFloor, kNothing},
      {kLedger},
      {kHledger},
      {kMonthClose, kYearClose, kYearCloseLogged},
      {kIncomeCompared, kBalanceSheetCompared}};
  for (const std::vector<CaseIndex>& group : groups) {
    std::string labels;
    for (const CaseIndex index : group) {
      labels += (labels.empty() ? "" : " / ") + measured.cases[index].label;
    }
    std::fprintf(stderr, "tallix-bench: %s, %d run%s\n", labels.c_str(),
                 options.runs, options.runs == 1 ? "" : "s");
    // Counts from 1, as run_once keeps the files of run 1.
    for (int run = 1; run <= options.runs; ++run) {
      for (const CaseIndex index : group) {
        run_once(measured.cases[index], run, options.runs, work.path(),
                 std::to_string(index), measured.results[index]);
      }
      // The files to compare come from the first run, so they are checked right after it, before
      // the remaining runs take their time.
      if (run > 1) continue;
      // The group is known by its first case, so kReport, and kChart below, must stay at the front
      // of theirs.
      if (group.front() == kReport) {
        check_bytes(measured, measured.report_checks,
                    "LPT1.PRN of the report, ours and the floor", kReport,
                    kReportFloor, "LPT1.PRN");
      }
      if (group.front() == kChart) {
        for (const char* name : {"LPT1.PRN", "TALLIX.key"}) {
          check_bytes(measured, measured.chart_checks,
                      std::string(name) +
                          " after the chart listing, ours and the floor",
                      kChart, kChartFloor, name);
        }
      }
    }
  }
  // Comes after the groups, because it compares its file with the one kept from the floor's first
  // run.
  measure_report_in_terminal(measured, bin, work.path(), shuffled,
                             options.runs);
  measure_idle(measured, bin, work.path(), shuffled);

  // The text is collected here and printed once complete, so a failure in a later section leaves
  // no half-written results file.
  std::ostringstream out;
  write_machine(out, options, work.path());
  write_cases(out, measured);
  write_targets(out, measured);
  const BooksToolBench books_tool_bench{(bin / "tallix-books").string(),
                                        shuffled.string(),
                                        journal.string(),
                                        budget_journal_of(journal).string(),
                                        work.path().string(),
                                        options.runs};
  // Builds its own `two-years` in the same work folder and removes the one made above, so the
  // headless cases that use that folder must be finished by now.
  measure_books_tool(books_tool_bench, out);
  measure_books_import(books_tool_bench, out);
  AuditLogBench audit_log = audit_log_bench;
  // The section makes its own `audit-log` folder inside, so it leaves the other books alone.
  audit_log.work = work.path().string();
  measure_audit_log(audit_log, out);
  write_text(out.str(), options);
  // Tested after the write-up is out, so the results with their mismatch can still be read when
  // the exit status says failure.
  if (!measured.all_same()) {
    std::fprintf(stderr,
                 "tallix-bench: FAILED: the bytes of ours and of the floor "
                 "differ (MISMATCH above)\n");
    return 1;
  }
  return 0;
}

}  // namespace tallix::bench

int main(int argc, char** argv) {
  const std::optional<tallix::bench::Options> options =
      tallix::bench::parse_options(argc, argv);
  // Status 2 means the command line was wrong, and 1 that the benchmark failed. The message was
  // already printed.
  if (!options) return 2;
  // Set before any folder or child exists. From here on a signal sets a flag that later becomes an
  // exception, so the work folder is removed.
  tallix::bench::note_interrupts();
  try {
    // The catch below is also what lets the cleaning up happen: without a handler, C++ may end the
    // program without running the destructors. An interrupt arrives here too and gives status 1.
    return tallix::bench::run_benchmark(*options);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "tallix-bench: FAILED: %s\n", failure.what());
    return 1;
  }
}
