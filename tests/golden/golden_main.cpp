// Runs one golden file (golden/golden_file.hpp): lays its books out in a
// folder of their own, makes each run, and compares the file with the one
// those runs would write. A difference fails, shown line by line.
//
// TALLIX_GOLDEN_UPDATE=1 rewrites the file with what the runs wrote and
// shows the difference instead of failing:
//
//   TALLIX_GOLDEN_UPDATE=1 ctest -R golden
//
// Read the difference before committing the rewritten file: it is the
// change in behaviour.

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "accounts/account_program.hpp"
#include "common/devices/file_printer.hpp"
#include "common/files/books_lock.hpp"
#include "common/files/posix_storage.hpp"
#include "common/machine/error_stop.hpp"
#include "golden/escaped_text.hpp"
#include "golden/golden_file.hpp"
#include "golden/line_diff.hpp"
#include "periods/periods_program.hpp"
#include "reports/reports_program.hpp"
#include "support/book_builder.hpp"
#include "support/program_fixture.hpp"
#include "tallix-books/books_command.hpp"
#include "transactions/transactions_program.hpp"

namespace tallix::testing {
namespace {

// The date and time tallix-books is run at; the screen programs' clock
// keeps FixedClock's.
constexpr CalendarDate kCommandDay{2026, 12, 22};
constexpr const char* kCommandTime = "2026-12-22T10:00:00Z";

RunOutput run_books(const std::vector<std::string>& words,
                    const std::filesystem::path& folder) {
  StringSink out;
  StringSink err;
  BooksCommandWorld world{
      [&folder](const std::string& name) -> std::unique_ptr<Storage> {
        return std::make_unique<PosixStorage>((folder / name).string());
      },
      out,
      err,
      kCommandDay,
      [&folder](const std::string& name) -> std::unique_ptr<Storage> {
        return std::make_unique<PosixStorage>((folder / name).string(),
                                              NameMatching::kExact);
      },
      kCommandTime,
      [&folder](const std::string& name) {
        return std::make_unique<BooksLock>((folder / name).string());
      }};
  const BooksExit exit = run_books_command(words, world);
  RunOutput output;
  output.exit = std::to_string(static_cast<int>(exit));
  output.out = out.take();
  output.err = err.take();
  return output;
}

using ScreenProgram = RunResult (*)(ProgramContext&);

ScreenProgram screen_program(const std::string& name) {
  if (name == "reports") return run_reports;
  if (name == "accounts") return run_accounts;
  if (name == "transactions") return run_transactions;
  if (name == "periods") return run_periods;
  throw std::invalid_argument("no such program: " + name);
}

// The screen's rows without their trailing blanks, up to the last row
// that shows anything.
std::string screen_rows(const Screen& screen) {
  std::vector<std::string> rows;
  for (int row = 1; row <= 25; ++row) {
    std::string text = screen.row_text(row);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    rows.push_back(text);
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  std::string text;
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

std::string text_of(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A screen program on the scripted console, its printer the file LPT1.PRN
// of the folder, as a program's printer is without TALLIX_PRINTER: the
// printer section is what the run appended to it.
RunOutput run_screen_program(const GoldenRun& run,
                             const std::filesystem::path& folder) {
  const std::filesystem::path printer_file = folder / FilePrinter::kName;
  const std::string printed_before = text_of(printer_file);
  ScriptedTerminal terminal;
  FixedClock clock;
  Console console{terminal, clock};
  PosixStorage storage{folder.string()};
  RunOutput output;
  {
    FilePrinter printer{storage};
    PrinterScreenCopy screen_copy{printer};
    console.print_screen_to(screen_copy);
    ProgramContext context{console, storage, printer};
    terminal.type(unescaped_keys(run.keys));
    try {
      const RunResult result = screen_program(run.words.at(0))(context);
      output.exit = result ? "hands over to " + result->program : "ends";
    } catch (const ScriptEnded&) {
      output.exit = "waits for a key";
    } catch (const ErrorStop& stop) {
      output.exit = "stops: " + stop.message();
    }
  }
  const std::string printed = text_of(printer_file);
  if (!printed.starts_with(printed_before)) {
    throw std::runtime_error("LPT1.PRN lost what it held before the run");
  }
  output.printer = printed.substr(printed_before.size());
  output.screen = screen_rows(console.screen());
  return output;
}

// A name inside the folder: nothing of a golden file reaches outside it.
std::filesystem::path inside(const std::filesystem::path& folder,
                             const std::string& name) {
  if (name.find("..") != std::string::npos || name.starts_with("/")) {
    throw std::invalid_argument("a name outside the folder: " + name);
  }
  return folder / name;
}

RunOutput run_one(const GoldenRun& run, const std::filesystem::path& folder) {
  if (run.words.empty()) throw std::invalid_argument("a run of nothing");
  RunOutput output =
      run.words[0] == "tallix-books"
          ? run_books({run.words.begin() + 1, run.words.end()}, folder)
          : run_screen_program(run, folder);
  for (const std::string& name : run.files) {
    const std::filesystem::path path = inside(folder, name);
    output.files.push_back(std::filesystem::is_regular_file(path)
                               ? std::optional(text_of(path))
                               : std::nullopt);
  }
  return output;
}

// Every file laid out as the programs make them, owner-only, so that the
// check speaks of the books and not of the umask the tests run under.
void owner_only(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  for (const fs::directory_entry& entry :
       fs::recursive_directory_iterator(folder)) {
    fs::permissions(entry.path(),
                    entry.is_directory()
                        ? fs::perms::owner_all
                        : fs::perms::owner_read | fs::perms::owner_write);
  }
}

// Every books section in its folder and every input beside them,
// owner-only.
void lay_out(const GoldenFile& golden, const std::filesystem::path& folder) {
  for (const GoldenBooks& books : golden.books) {
    const std::filesystem::path where = inside(folder, books.folder);
    std::filesystem::create_directories(where);
    BookBuilder::from_text(books.text).lay_out_in(where);
  }
  for (const GoldenInput& input : golden.inputs) {
    const std::filesystem::path path = inside(folder, input.name);
    std::filesystem::create_directories(path.parent_path());
    write_file(path, bytes_of(input.text));
  }
  owner_only(folder);
}

int run_golden(const std::filesystem::path& path, bool update) {
  if (!std::filesystem::is_regular_file(path)) {
    std::cerr << path << ": no such golden file\n";
    return 1;
  }
  const std::string written = text_of(path);
  const GoldenFile golden = read_golden(written);
  TempFolder folder;
  lay_out(golden, folder.path());
  std::vector<RunOutput> outputs;
  for (const GoldenRun& run : golden.runs) {
    outputs.push_back(run_one(run, folder.path()));
  }
  const std::string as_run = golden_text(golden, outputs);
  if (as_run == written) return 0;
  const std::string diff = line_diff(written, as_run);
  if (update) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << as_run;
    std::cout << path.string() << ": rewritten (- was, + now)\n" << diff;
    return 0;
  }
  std::cout << path.string()
            << ": the runs wrote otherwise (- the file, + the runs);"
               " TALLIX_GOLDEN_UPDATE=1 rewrites it\n"
            << diff;
  return 1;
}

}  // namespace
}  // namespace tallix::testing

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: golden_tests FILE.test\n";
    return 2;
  }
  const char* update = std::getenv("TALLIX_GOLDEN_UPDATE");
  try {
    return tallix::testing::run_golden(
        argv[1], update != nullptr && std::string(update) == "1");
  } catch (const std::exception& error) {
    std::cerr << argv[1] << ": " << error.what() << "\n";
    return 1;
  }
}
