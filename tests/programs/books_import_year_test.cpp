// The books' year that the import checks each row's date against: after a
// year-end close the closed year plus one, otherwise the year of the
// journal's dates; with neither, the import asks for it rather than guess.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/files/posix_storage.hpp"
#include "figures/model/books_year.hpp"
#include "figures/model/figures.hpp"
#include "support/import_books.hpp"

namespace tallix::testing {
namespace {

// The bank rows below follow this field order. A negative amount is stored without its sign and
// with 3020 ahead of 110, so -4 becomes "4", "3020", "110".
constexpr const char* kPlainRules =
    "fields date, description, amount\n"
    "account1 110\n"
    "account2 3020\n";

// Every row gets cycle " 3" whatever its date, so only the date text can tell a year.
FiguresBooks books_dated(const std::vector<std::string>& dates) {
  FiguresBooks books = import_chart();
  for (const std::string& date : dates) {
    books.journal.push_back({"PAID", " 3", "1.00", date, "3020", "110"});
  }
  return books;
}

// Reads the books back from disk, so a case must have its folders in place before this call. The
// storage is passed along with the figures because closed years are found as folders beside the
// books, not in the journal.
std::optional<int> year_of(const ImportRun& books) {
  PosixStorage storage(books.folder.path().string());
  LoadResult loaded = load_books(storage);
  EXPECT_TRUE(loaded.books);
  const Figures figures(std::move(*loaded.books));
  return books_year(figures, storage);
}

TEST(BooksYear, TheNewestClosedYearOfTheUsersOwnPlusOneElseTheJournalsDates) {
  struct Case {
    const char* name;
    std::vector<std::string> dates;
    // Runs after the books are written and before the year is read, to put closed-year folders,
    // files or links beside them.
    std::function<void(const std::filesystem::path&)> beside;
    std::optional<int> year;
  };
  namespace fs = std::filesystem;
  const Case cases[] = {
      {"no closed year and no transactions: not known",
       {},
       [](const fs::path&) {},
       std::nullopt},
      {"the year most dates name, the later of two as many",
       {"03-01-2025", "03-02-2026", "03-03-2026", "03-04-2027", "03-05-2027"},
       [](const fs::path&) {},
       2027},
      {"after a close: the newest closed year plus one, whatever the dates",
       {"12-30-2024"},
       [](const fs::path& folder) {
         // The newest folder decides: 2024 + 1 = 2025. The one date, of 2024, would give 2024, so
         // the result shows which source wins.
         fs::create_directory(folder / "YEAR-2023");
         fs::create_directory(folder / "YEAR-2024");
       },
       2025},
      {"folders of a close in the making and files of the name say nothing",
       {},
       [](const fs::path& folder) {
         // With no dates, 2025 can only come from this folder. Counting either 2025 folder would
         // give 2026, and counting the plain file would give 2027.
         fs::create_directory(folder / "YEAR-2024");
         fs::create_directory(folder / "YEAR-2025.new");
         fs::create_directory(folder / "YEAR-2025.next");
         write_file(folder / "YEAR-2026", bytes_of("x"));
         fs::create_directory(folder / "YEAR-20x7");
       },
       2025},
      {"a link named as a closed year is never followed",
       {"05-05-2026"},
       [](const fs::path& folder) {
         // The target is a real directory, so a check that followed the link would answer 2031
         // instead of the journal's 2026.
         fs::create_directory(folder / "elsewhere");
         fs::create_directory_symlink(folder / "elsewhere",
                                      folder / "YEAR-2030");
       },
       2026},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // New books for each case, so that no folder made by one case sets the year of the next.
    ImportRun books(books_dated(c.dates));
    c.beside(books.folder.path());
    EXPECT_EQ(year_of(books), c.year);
  }
}

TEST(BooksImportYear, AfterACloseLastYearsRowsAreRefusedAndTheNewYearsTaken) {
  // The journal is empty after the close of 2025: the rows of December 2025
  // belong to the closed year, not to cycle 12 of 2026.
  ImportRun books;
  // Without these words no --year reaches the command, and the year has to come from the books.
  books.year_words.clear();
  // An empty folder is enough here: the name alone makes the books' year 2026.
  std::filesystem::create_directory(books.folder / "YEAR-2025");
  EXPECT_EQ(books.import("2025-12-30,Late,-4\n", kPlainRules),
            BooksExit::kRefused);
  EXPECT_EQ(books.err.text(),
            "tallix-books: bank.csv:1: \"2025-12-30\": is not in the books' "
            "year 2026 (--cycle N imports it into cycle N)\n"
            "tallix-books: 1 row(s) cannot be imported; nothing imported\n");
  EXPECT_EQ(books.count(), " 0   ");

  // Runs on the same books, so the refused row must have left nothing behind for this one to be
  // record 1.
  ASSERT_EQ(books.import("2026-03-02,Early,-4\n", kPlainRules),
            BooksExit::kDone)
      << books.err.text();
  EXPECT_EQ(books.records_from(1),
            std::vector<std::string>{
                stored("Early", " 3", "4", "03-02-2026", "3020", "110")});
}

TEST(BooksImportYear, BooksThatCannotTellTheirYearAskForItAndStoreNothing) {
  ImportRun books;
  books.year_words.clear();
  struct Case {
    std::vector<std::string> more;
    BooksExit exit;
    std::string err;
  };
  // A missing year is a usage error even in a dry run, while a known year that does not match
  // refuses the row.
  const Case cases[] = {
      {{},
       BooksExit::kUsage,
       "tallix-books: the books' year is not known (no closed year and no "
       "transactions): give --year YYYY or --cycle N; nothing imported\n"},
      {{"--dry-run"},
       BooksExit::kUsage,
       "tallix-books: the books' year is not known (no closed year and no "
       "transactions): give --year YYYY or --cycle N; nothing imported\n"},
      {{"--year", "2025", "--dry-run"},
       BooksExit::kRefused,
       "tallix-books: bank.csv:1: \"2026-03-05\": is not in the books' year "
       "2025 (--cycle N imports it into cycle N)\n"
       "tallix-books: 1 row(s) cannot be imported; nothing imported\n"},
      {{"--cycle", "3", "--dry-run"}, BooksExit::kDone, ""},
      {{"--year", "2026", "--dry-run"}, BooksExit::kDone, ""},
  };
  // All cases share one set of books. A stored row would give the journal a date, and with it a
  // year, so each case that gets as far as the rows is a dry run.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.more));
    EXPECT_EQ(books.import("2026-03-05,A,-1\n", kPlainRules, c.more), c.exit);
    EXPECT_EQ(books.err.text(), c.err);
    EXPECT_EQ(books.count(), " 0   ");
  }
}

TEST(BooksImportYear, AYearThatIsNotTheBooksOwnIsRefused) {
  ImportRun books(books_dated({"02-01-2026"}));
  // The row's date agrees with this year, so the refusal can only come from the clash with the
  // journal's 2026.
  books.year_words = {"--year", "2025"};
  EXPECT_EQ(books.import("2025-03-05,A,-1\n", kPlainRules), BooksExit::kUsage);
  EXPECT_EQ(books.err.text(),
            "tallix-books: --year 2025 is not the books' year 2026; nothing "
            "imported\n");
  // The one transaction is the row the books started with.
  EXPECT_EQ(books.count(), " 1   ");
}

}  // namespace
}  // namespace tallix::testing
