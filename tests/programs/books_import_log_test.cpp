// IMPORT.LOG as the import keeps it: checked and opened before anything is
// stored (a link, a FIFO, a folder, another user's file refused, nothing
// stored), its line on the disk before the count, so that a line whose
// count never came is an import that did not happen; the undo of the lines
// of the first imports, which hold no digest per record.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/import_books.hpp"

namespace tallix::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPlainRules =
    "fields date, description, amount\n"
    "account1 110\n"
    "account2 3020\n";

TEST(ImportLogFile, ALogThatIsNoRegularFileOfTheUsersIsRefusedBeforeAnything) {
  struct Case {
    const char* name;
    std::function<bool(const ImportRun&)> plant;  // false: cannot here
    const char* why;
  };
  const Case cases[] = {
      {"a link to the user's own notes",
       [](const ImportRun& books) {
         books.put("notes.txt", "private\n");
         fs::create_symlink(books.folder / "notes.txt",
                            books.folder / "IMPORT.LOG");
         return true;
       },
       "IMPORT.LOG is a link"},
      {"a link to nowhere",
       [](const ImportRun& books) {
         fs::create_symlink(books.folder / "gone", books.folder / "IMPORT.LOG");
         return true;
       },
       "IMPORT.LOG is a link"},
      {"a FIFO, which would hang the import holding the books",
       [](const ImportRun& books) {
         return ::mkfifo((books.folder / "IMPORT.LOG").c_str(), 0600) == 0;
       },
       "IMPORT.LOG is a FIFO, not a regular file"},
      {"a folder",
       [](const ImportRun& books) {
         fs::create_directory(books.folder / "IMPORT.LOG");
         return true;
       },
       "IMPORT.LOG is a folder, not a regular file"},
      {"another user's file",
       [](const ImportRun& books) {
         books.put("IMPORT.LOG", "");
         return ::geteuid() == 0 &&
                ::chown((books.folder / "IMPORT.LOG").c_str(), 65534, 65534) ==
                    0;
       },
       "IMPORT.LOG belongs to "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ImportRun books;
    if (!c.plant(books)) continue;
    EXPECT_EQ(books.import("2026-03-05,A,-1\n", kPlainRules),
              BooksExit::kOutputFailed);
    EXPECT_NE(books.err.text().find(std::string("tallix-books: ") + c.why),
              std::string::npos)
        << books.err.text();
    EXPECT_NE(books.err.text().find("; nothing imported\n"), std::string::npos);
    EXPECT_EQ(books.count(), " 0   ");
    EXPECT_EQ(books.run({"import", "--undo"}), BooksExit::kOutputFailed);
    EXPECT_NE(books.err.text().find(c.why), std::string::npos)
        << books.err.text();
    if (fs::exists(books.folder / "notes.txt")) {
      EXPECT_EQ(books.file("notes.txt"), "private\n");
    }
  }
}

TEST(ImportLogFile, ALogThatCannotBeWrittenStoresNothing) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes a read-only file";
  ImportRun books;
  books.put("IMPORT.LOG", "");
  fs::permissions(books.folder / "IMPORT.LOG", fs::perms::owner_read);
  EXPECT_EQ(books.import("2026-03-05,A,-1\n", kPlainRules),
            BooksExit::kOutputFailed);
  EXPECT_EQ(books.count(), " 0   ");
  EXPECT_EQ(books.file("TLtran.DAT"), "");
}

TEST(ImportLogFile, ALineWhoseCountNeverCameIsAnImportThatDidNotHappen) {
  ImportRun books;
  ASSERT_EQ(books.import("2026-03-05,A,-1\n", kPlainRules), BooksExit::kDone);
  const BooksExit checked = books.run({"check"});
  const std::string check_before = books.out.text();
  // A second import stopped between its log line and its count.
  const std::string first = books.file("IMPORT.LOG");
  books.put("IMPORT.LOG", first +
                              "2026-12-25T12:00:00Z\tlater.csv\th\t1\t3\t"
                              "r\td1,d2\n");

  // The check names it as the undo finds it, and calls nothing damaged.
  EXPECT_EQ(books.run({"check"}), checked);
  EXPECT_EQ(books.out.text(),
            check_before +
                "IMPORT.LOG line 2: the import of later.csv at "
                "2026-12-25T12:00:00Z never stored its count (or an undo of "
                "it was cut short): it did not happen, the books hold 1 "
                "transactions\n");

  ASSERT_EQ(books.run({"import", "--undo"}), BooksExit::kDone)
      << books.err.text();
  EXPECT_EQ(books.out.text(),
            "Not in the books: the import of later.csv at "
            "2026-12-25T12:00:00Z (IMPORT.LOG line 2) never stored its count "
            "(or an undo of it was cut short); marked undone, the books hold "
            "1 transactions\n");
  EXPECT_EQ(books.count(), " 1   ");
  // Marked undone, it is named no more.
  EXPECT_EQ(books.run({"check"}), checked);
  EXPECT_EQ(books.out.text(), check_before);
  // The import before it is the next one undone.
  ASSERT_EQ(books.run({"import", "--undo"}), BooksExit::kDone)
      << books.err.text();
  EXPECT_NE(books.out.text().find("Undone: the import of bank.csv"),
            std::string::npos);
  EXPECT_EQ(books.count(), " 0   ");
}

// After a year-end close the journal holds fewer transactions than the
// import left: the undo says the year changed under it, not that more came.
TEST(ImportLogFile, AnUndoAfterTheJournalWasEmptiedSaysTheYearChanged) {
  ImportRun books;
  ASSERT_EQ(books.import("2026-03-05,A,-1\n2026-03-06,B,-2\n", kPlainRules),
            BooksExit::kDone);
  ASSERT_EQ(books.import("2026-03-07,C,-3\n2026-03-08,D,-4\n", kPlainRules),
            BooksExit::kDone);
  std::string master = books.file("TLACTPW.DAT");
  master.replace(20, 5, " 0   ");
  books.put("TLACTPW.DAT", master);
  EXPECT_EQ(books.run({"import", "--undo"}), BooksExit::kProblems);
  EXPECT_NE(books.err.text().find("left 4 transactions, the books now hold 0: "
                                  "the year was closed or reopened since; "
                                  "nothing undone\n"),
            std::string::npos)
      << books.err.text();
  EXPECT_EQ(books.count(), " 0   ");
}

TEST(ImportLogFile, LinesOfTheFirstImportsAreStillUndone) {
  // A line of six fields: one hash of all the records, no digest of each.
  const auto without_digests = [](ImportRun& books) {
    std::string log = books.file("IMPORT.LOG");
    log.erase(log.rfind('\t'), log.size() - 1 - log.rfind('\t'));
    books.put("IMPORT.LOG", log);
  };
  {
    ImportRun books;
    ASSERT_EQ(books.import("2026-03-05,A,-1\n2026-03-06,B,-2\n", kPlainRules),
              BooksExit::kDone);
    without_digests(books);
    ASSERT_EQ(books.run({"import", "--undo"}), BooksExit::kDone)
        << books.err.text();
    EXPECT_EQ(books.count(), " 0   ");
  }
  {
    ImportRun books;
    ASSERT_EQ(books.import("2026-03-05,A,-1\n2026-03-06,B,-2\n", kPlainRules),
              BooksExit::kDone);
    without_digests(books);
    std::string journal = books.file("TLtran.DAT");
    journal.replace(51, 5, "Fixed");
    books.put("TLtran.DAT", journal);
    EXPECT_EQ(books.run({"import", "--undo"}), BooksExit::kProblems);
    EXPECT_NE(books.err.text().find(": transactions 1 to 2 were changed since "
                                    "(a correction); nothing undone\n"),
              std::string::npos)
        << books.err.text();
    EXPECT_EQ(books.count(), " 2   ");
  }
}

}  // namespace
}  // namespace tallix::testing
