// The log of imports over a year-end close: the closed year takes it along,
// so that the new year's undo and check see only the new year's imports,
// and a reopen brings it back, so that the closed year's last import can
// be undone again.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/files/books_lock.hpp"
#include "common/files/posix_storage.hpp"
#include "figures/listings/text_sink.hpp"
#include "programs/periods_books.hpp"
#include "support/program_run.hpp"
#include "tallix-books/books_command.hpp"

namespace tallix::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRules =
    "fields date, description, amount\n"
    "date-format %m-%d-%Y\n"
    "account1 101\naccount2 2010\n";

class YearCloseImportsTest : public PeriodsTest {
 protected:
  BooksExit books_command(const std::vector<std::string>& words) {
    out = StringSink();
    err = StringSink();
    const fs::path folder = fixture.folder.path();
    BooksCommandWorld world{
        [folder](const std::string& name) -> std::unique_ptr<Storage> {
          return std::make_unique<PosixStorage>((folder / name).string());
        },
        out,
        err,
        CalendarDate{1986, 12, 30},
        [folder](const std::string& name) -> std::unique_ptr<Storage> {
          return std::make_unique<PosixStorage>((folder / name).string(),
                                                NameMatching::kExact);
        },
        "1986-12-30T10:00:00Z",
        [folder](const std::string& name) {
          return std::make_unique<BooksLock>((folder / name).string());
        }};
    return run_books_command(words, world);
  }
  BooksExit import(const std::string& csv) {
    write_file(fixture.folder / "bank.csv", bytes_of(csv));
    write_file(fixture.folder / "bank.rules", bytes_of(kRules));
    return books_command({"import", "bank.csv", "--rules", "bank.rules"});
  }
  std::string text_of(const fs::path& path) const {
    const std::vector<std::uint8_t> bytes = file_bytes(path);
    return std::string(bytes.begin(), bytes.end());
  }
  // Books at cycle 12 of 1986, ready to be closed.
  void write_the_year() {
    MasterValues master;
    master.current_cycle = "12";
    books.write(
        master, periods_chart(),
        {TransactionValues{"Sale", "12", "100", "12-01-1986", "101", "2010"}});
  }
  // The check's lines that name the log of imports.
  std::string import_log_lines() {
    books_command({"check"});
    std::string lines;
    std::string text = out.text();
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = text.find('\n', at);
      const std::string line = text.substr(at, end - at);
      if (line.find("IMPORT.LOG") != std::string::npos) lines += line + "\n";
      if (end == std::string::npos) break;
      at = end + 1;
    }
    return lines;
  }

  StringSink out;
  StringSink err;
};

TEST_F(YearCloseImportsTest, TheCloseArchivesTheLogAndTheReopenBringsItBack) {
  write_the_year();
  ASSERT_EQ(import("12-15-1986,Bank sale,12.5\n"), BooksExit::kDone)
      << err.text();
  ASSERT_EQ(books.transaction_count(), " 2   ");
  const std::string last_years_log = text_of(fixture.folder / "IMPORT.LOG");

  type("4\r1500\rYX");
  ASSERT_TRUE(run().has_value());
  ASSERT_EQ(books.transaction_count(), " 0   ");
  // The closed year holds its log, read-only as its other files; the new
  // year starts without one.
  const fs::path closed_log = fixture.folder / "YEAR-1986" / "IMPORT.LOG";
  EXPECT_EQ(text_of(closed_log), last_years_log);
  EXPECT_EQ(fs::status(closed_log).permissions() & fs::perms::all,
            fs::perms::owner_read);
  EXPECT_FALSE(fs::exists(fixture.folder / "IMPORT.LOG"));

  // Nothing of the new year to undo: the closed year's import is never
  // looked at.
  EXPECT_EQ(books_command({"import", "--undo"}), BooksExit::kProblems);
  EXPECT_EQ(err.text(),
            "tallix-books: no import to undo in IMPORT.LOG; nothing undone\n");
  EXPECT_EQ(books.transaction_count(), " 0   ");

  // The new year's first import is in the books, and the check says so.
  ASSERT_EQ(import("01-05-1987,New sale,7\n"), BooksExit::kDone) << err.text();
  EXPECT_EQ(books.transaction_count(), " 1   ");
  EXPECT_EQ(import_log_lines(), "");
  EXPECT_EQ(books_command({"import", "--undo"}), BooksExit::kDone)
      << err.text();
  EXPECT_EQ(books.transaction_count(), " 0   ");
  EXPECT_EQ(books_command({"import", "--undo"}), BooksExit::kProblems);
  EXPECT_EQ(err.text(),
            "tallix-books: no import to undo in IMPORT.LOG; nothing undone\n");

  // Reopened, the closed year's log is back, and its import is undone.
  type("5YX");
  ASSERT_TRUE(run().has_value());
  ASSERT_FALSE(fs::exists(fixture.folder / "YEAR-1986"));
  EXPECT_EQ(text_of(fixture.folder / "IMPORT.LOG"), last_years_log);
  EXPECT_EQ(books.transaction_count(), " 2   ");
  EXPECT_EQ(import_log_lines(), "");
  ASSERT_EQ(books_command({"import", "--undo"}), BooksExit::kDone)
      << err.text();
  EXPECT_NE(out.text().find("Undone: the import of bank.csv"),
            std::string::npos)
      << out.text();
  EXPECT_EQ(books.transaction_count(), " 1   ");
}

// A year closed before the close took the log along left it beside the
// books, where the new year went on with it: its reopen keeps it.
TEST_F(YearCloseImportsTest,
       AYearClosedWithoutItsLogKeepsTheLiveOneAtItsReopen) {
  write_the_year();
  ASSERT_EQ(import("12-15-1986,Bank sale,12.5\n"), BooksExit::kDone)
      << err.text();
  const std::string both_years_log = text_of(fixture.folder / "IMPORT.LOG");
  type("4\r1500\rYX");
  ASSERT_TRUE(run().has_value());
  write_file(fixture.folder / "IMPORT.LOG", bytes_of(both_years_log));
  fs::remove(fixture.folder / "YEAR-1986" / "IMPORT.LOG");

  type("5YX");
  ASSERT_TRUE(run().has_value());
  ASSERT_FALSE(fs::exists(fixture.folder / "YEAR-1986"));
  EXPECT_EQ(text_of(fixture.folder / "IMPORT.LOG"), both_years_log);
  ASSERT_EQ(books_command({"import", "--undo"}), BooksExit::kDone)
      << err.text();
  EXPECT_EQ(books.transaction_count(), " 1   ");
}

// A log that is no file of the user's own is never followed into the
// closed year: it stays where it stands, for the import to refuse.
TEST_F(YearCloseImportsTest, ALinkInPlaceOfTheLogIsNotArchived) {
  write_the_year();
  const fs::path elsewhere = fixture.folder / "elsewhere.log";
  write_file(elsewhere, bytes_of("someone else's\n"));
  fs::create_symlink(elsewhere, fixture.folder / "IMPORT.LOG");

  type("4\r1500\rYX");
  ASSERT_TRUE(run().has_value());
  ASSERT_TRUE(fs::exists(fixture.folder / "YEAR-1986"));
  EXPECT_FALSE(fs::exists(fixture.folder / "YEAR-1986" / "IMPORT.LOG"));
  EXPECT_TRUE(fs::is_symlink(fixture.folder / "IMPORT.LOG"));
  EXPECT_EQ(text_of(elsewhere), "someone else's\n");
}

}  // namespace
}  // namespace tallix::testing
