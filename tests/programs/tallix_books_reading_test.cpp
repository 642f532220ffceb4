// tallix-books on books it cannot show: a year-end close or reopen that
// stands unfinished, and a file of the books, or of the closed year beside
// them, that the system cannot read. Every command that reads the books
// says so in its own words, with its own exit status, and writes nothing.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/files/books_lock.hpp"
#include "common/files/posix_storage.hpp"
#include "e2e/folder_bytes.hpp"
#include "support/forwarding_storage.hpp"
#include "support/statement_books.hpp"
#include "tallix-books/books_command.hpp"

namespace tallix::testing {
namespace {

namespace fs = std::filesystem;

using Words = std::vector<std::string>;

// The files of a folder, where reading one of them whole fails as a disk
// fails that cannot read it.
class FailingRead final : public ForwardingStorage {
 public:
  FailingRead(std::unique_ptr<Storage> inner, std::string failing)
      : ForwardingStorage(*inner),
        inner_(std::move(inner)),
        failing_(std::move(failing)) {}

  std::unique_ptr<WholeFile> read_whole(const std::string& name,
                                        std::size_t most) override {
    if (name == failing_) {
      throw FileFailure(StopKind::kMediaError, name + ": Input/output error",
                        "Input/output error", false);
    }
    return ForwardingStorage::read_whole(name, most);
  }

 private:
  std::unique_ptr<Storage> inner_;
  std::string failing_;
};

// This year's books with last year's closed beside them (YEAR-2026/), a
// bank's CSV and its rules; tallix-books run in-process on them.
struct ReadingRun {
  TempFolder folder;
  StringSink out;
  StringSink err;
  std::string failing;  // the file whose reading fails; empty: none

  ReadingRun() {
    fs::create_directory(folder / "YEAR-2026");
    statement_books(3).write_into(folder / "YEAR-2026");
    statement_books(4).write_into(folder.path());
    write_file(folder / "bank.csv", bytes_of("2027-03-05,RENT,-10\n"));
    write_file(folder / "bank.rules",
               bytes_of("fields date, description, amount\n"
                        "account1 Assets:0110 Bank\n"
                        "account2 Expenses:3001 Rent\n"));
  }

  BooksExit run(const Words& words) {
    out = StringSink();
    err = StringSink();
    BooksCommandWorld world{
        [this](const std::string& name) -> std::unique_ptr<Storage> {
          auto books =
              std::make_unique<PosixStorage>((folder.path() / name).string());
          if (failing.empty()) return books;
          return std::make_unique<FailingRead>(std::move(books), failing);
        },
        out,
        err,
        CalendarDate{2027, 3, 2},
        [this](const std::string& name) -> std::unique_ptr<Storage> {
          return std::make_unique<PosixStorage>((folder.path() / name).string(),
                                                NameMatching::kExact);
        },
        "2027-03-02T10:00:00Z",
        [this](const std::string& name) {
          return std::make_unique<BooksLock>((folder.path() / name).string());
        }};
    return run_books_command(words, world);
  }
};

std::string text_of(const Words& words) {
  std::string text;
  for (const std::string& word : words) text += word + " ";
  return text;
}

const Words kImport = {"import",     "bank.csv", "--rules",
                       "bank.rules", "--year",   "2027"};

// Every command that reads the books, each way it reads them.
std::vector<Words> reading_commands() {
  Words dry_run = kImport;
  dry_run.push_back("--dry-run");
  return {{"balance"},
          {"balance", "--cycle", "3", "--csv"},
          {"activity", "101"},
          {"reconciliation", "110"},
          {"income", "--cycle", "3"},
          {"income", "--cycle", "3", "--compare", "--ytd"},
          {"income", "--months"},
          {"balance-sheet", "--cycle", "3"},
          {"balance-sheet", "--cycle", "3", "--compare", "--csv"},
          {"budget", "--cycle", "3"},
          {"check"},
          {"export", "hledger", "-o", "out.journal"},
          {"export", "hledger", "--budget"},
          {"export", "csv"},
          {"pack", "--cycle", "3", "-o", "pack.html"},
          kImport,
          dry_run,
          {"import", "--undo"}};
}

bool is_import(const Words& words) { return words.front() == "import"; }

// A close or a reopen that a crash stopped leaves its marker: until the
// periods program finishes it, the books may be a mixture of two years, and
// no command shows them, compares them or adds to them.
TEST(TallixBooksReading, EveryCommandWaitsForAnUnfinishedCloseOrReopen) {
  for (const char* marker : {"CLOSING", "REOPENING"}) {
    SCOPED_TRACE(marker);
    ReadingRun books;
    write_file(books.folder / marker, bytes_of("2026\n  \n1900\n"));
    const FolderBytes before = folder_bytes(books.folder.path());
    for (const Words& words : reading_commands()) {
      EXPECT_EQ(books.run(words), BooksExit::kUnfinished) << text_of(words);
      EXPECT_EQ(books.err.text(),
                "** Year-end close unfinished: run Periods **\n")
          << text_of(words);
      EXPECT_EQ(books.out.text(), "") << text_of(words);
      EXPECT_EQ(folder_bytes(books.folder.path()), before) << text_of(words);
    }
  }
}

// A file of the books the system cannot read: every command names it and
// reads no books (66); the import in the error stop's words, as it names
// every stop.
TEST(TallixBooksReading, AFileThatCannotBeReadIsNamedByEveryCommand) {
  for (const char* failing : {"TLtran.DAT", "TALLIX.key"}) {
    SCOPED_TRACE(failing);
    ReadingRun books;
    books.failing = failing;
    const FolderBytes before = folder_bytes(books.folder.path());
    const std::string named = failing + std::string(": Input/output error");
    for (const Words& words : reading_commands()) {
      EXPECT_EQ(books.run(words), BooksExit::kUnreadable) << text_of(words);
      EXPECT_EQ(books.err.text(),
                "tallix-books: " +
                    (is_import(words) ? "Disk Media Error: " + named : named) +
                    "\n")
          << text_of(words);
      EXPECT_EQ(books.out.text(), "") << text_of(words);
      EXPECT_EQ(folder_bytes(books.folder.path()), before) << text_of(words);
    }
  }
}

// The closed year beside the books, unreadable or left unfinished: a
// comparison names it and compares nothing (66); the pack names it and goes
// without the comparison.
TEST(TallixBooksReading, AClosedYearThatCannotBeReadIsNamed) {
  struct Case {
    const char* what;
    void (*lay)(ReadingRun& books);
    const char* why;  // after "YEAR-2026: "
  };
  const Case cases[] = {
      {"a journal that cannot be read",
       [](ReadingRun& books) { books.failing = "YEAR-2026/TLtran.DAT"; },
       "Disk Media Error: YEAR-2026/TLtran.DAT: Input/output error"},
      {"a journal that is a FIFO",
       [](ReadingRun& books) {
         fs::remove(books.folder / "YEAR-2026" / "TLtran.DAT");
         ASSERT_EQ(::mkfifo((books.folder / "YEAR-2026" / "TLtran.DAT").c_str(),
                            0600),
                   0);
       },
       "TLtran.DAT: a FIFO, not a regular file"},
      {"a close unfinished in it",
       [](ReadingRun& books) {
         write_file(books.folder / "YEAR-2026" / "CLOSING",
                    bytes_of("2025\n  \n1900\n"));
       },
       "** Year-end close unfinished: run Periods **"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReadingRun books;
    c.lay(books);
    const std::string named = "tallix-books: YEAR-2026: " + std::string(c.why);
    for (const Words& words :
         {Words{"income", "--cycle", "3", "--compare"},
          Words{"balance-sheet", "--cycle", "3", "--compare", "--csv"}}) {
      EXPECT_EQ(books.run(words), BooksExit::kUnreadable) << text_of(words);
      EXPECT_EQ(books.err.text(), named + "\n") << text_of(words);
      EXPECT_EQ(books.out.text(), "") << text_of(words);
    }
    EXPECT_EQ(books.run({"pack", "--cycle", "3", "-o", "pack.html"}),
              BooksExit::kDone);
    EXPECT_EQ(books.err.text(),
              named + ": the pack has no comparison with last year\n");
    EXPECT_TRUE(fs::exists(books.folder / "pack.html"));
  }
}

}  // namespace
}  // namespace tallix::testing
