#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/files/posix_storage.hpp"
#include "support/figures_books.hpp"
#include "tallix-books/books_command.hpp"

namespace tallix::testing {
namespace {

// tallix-books run in-process on the books of a folder of its own.
struct BooksRun {
  TempFolder folder;
  StringSink out;
  StringSink err;

  BooksExit run(const std::vector<std::string>& words) {
    out = StringSink();
    err = StringSink();
    BooksCommandWorld world{
        [this](const std::string& name) -> std::unique_ptr<Storage> {
          return std::make_unique<PosixStorage>(
              (folder.path() / name).string());
        },
        out, err, CalendarDate{2026, 12, 22}};
    return run_books_command(words, world);
  }
};

FiguresBooks small_books() {
  FiguresBooks books;
  books.accounts = {{"101", "CASH", "100", ""}, {"2001", "SALES", "", ""}};
  TransactionValues sale;
  sale.description = "SALE";
  sale.amount = "25.5";
  sale.plus_account = "101";
  sale.minus_account = "2001";
  books.journal = {sale};
  return books;
}

TEST(TallixBooks, ExitStatusesAndArgumentErrors) {
  BooksRun books;
  small_books().write_into(books.folder.path());
  std::filesystem::create_directory(books.folder / "empty");
  std::filesystem::create_directory(books.folder / "blank");
  write_file(books.folder / "blank" / "TLACTPW.DAT", {});
  std::filesystem::create_directory(books.folder / "driveless");
  FiguresBooks on_drive_b = small_books();
  on_drive_b.drive = "B:";
  write_file(books.folder / "driveless" / "TLACTPW.DAT",
             bytes_of(on_drive_b.master()));
  struct Case {
    std::vector<std::string> words;
    BooksExit exit;
    const char* out;  // a text the output holds ("" for none asked)
    const char* err;  // a text the errors hold
  };
  const Case cases[] = {
      {{}, BooksExit::kUsage, "", "usage: tallix-books"},
      {{"frobnicate"}, BooksExit::kUsage, "", "unknown command"},
      {{"balance", "--bogus"}, BooksExit::kUsage, "", "unknown option"},
      {{"balance", "--cycle", "13"}, BooksExit::kUsage, "", "--cycle"},
      {{"balance", "--cycle"}, BooksExit::kUsage, "", "--cycle"},
      {{"activity"}, BooksExit::kUsage, "", "account number"},
      // One to four digits with blanks around, nothing else.
      {{"activity", "110x"}, BooksExit::kUsage, "", "\"110x\""},
      {{"activity", "abc"}, BooksExit::kUsage, "", "one to four digits"},
      {{"activity", "01010"}, BooksExit::kUsage, "", "one to four digits"},
      {{"activity", "1e2"}, BooksExit::kUsage, "", "one to four digits"},
      {{"activity", "-101"}, BooksExit::kUsage, "", "one to four digits"},
      {{"activity", "10 1"}, BooksExit::kUsage, "", "one to four digits"},
      {{"activity", " "}, BooksExit::kUsage, "", "one to four digits"},
      {{"activity", "101.0"}, BooksExit::kUsage, "", "one to four digits"},
      {{"activity", " 101 "}, BooksExit::kDone, "Closing balance", ""},
      {{"export"}, BooksExit::kUsage, "", "format"},
      {{"export", "gnucash"}, BooksExit::kUsage, "", "unknown format"},
      {{"export", "beancount", "--currency", "usd"},
       BooksExit::kUsage,
       "",
       "--currency"},
      {{"export", "beancount", "--currency", "E"},
       BooksExit::kUsage,
       "",
       "--currency"},
      {{"-C"}, BooksExit::kUsage, "", "-C"},
      {{"--help"}, BooksExit::kDone, "usage: tallix-books", ""},
      {{"--version"}, BooksExit::kDone, "tallix-books 1.0", ""},
      {{"balance"}, BooksExit::kDone, "TOTALS", ""},
      {{"balance", "--cycle=3", "--csv"},
       BooksExit::kDone,
       "101,1,CASH,ASSET,100.00,25.50,0.00,125.50\r\n",
       ""},
      {{"activity", "0101"}, BooksExit::kDone, "Closing balance", ""},
      {{"activity", "555"}, BooksExit::kProblems, "", "555"},
      {{"check"}, BooksExit::kProblems, "readable by other users", ""},
      {{"export", "csv", "--currency", "EUR"}, BooksExit::kDone, "SALE", ""},
      {{"-C", "empty", "balance"},
       BooksExit::kUnreadable,
       "",
       "empty/TLACTPW.DAT: no books here (no master file)"},
      {{"-C", "blank", "check"},
       BooksExit::kUnreadable,
       "",
       "blank/TLACTPW.DAT: no books here (the master file is empty)"},
      {{"-C", "nowhere", "export", "ledger"},
       BooksExit::kUnreadable,
       "",
       "TLACTPW.DAT"},
      {{"-C", "driveless", "balance"},
       BooksExit::kUnreadable,
       "",
       "the data drive \"B:\" is missing"},
      {{"export", "csv", "-o", "sub/tltran.dat"},
       BooksExit::kUsage,
       "",
       "a file of the books"},
  };
  for (const Case& c : cases) {
    std::string words;
    for (const std::string& word : c.words) words += word + " ";
    EXPECT_EQ(books.run(c.words), c.exit) << words;
    EXPECT_NE(books.out.text().find(c.out), std::string::npos)
        << words << "\n"
        << books.out.text();
    EXPECT_NE(books.err.text().find(c.err), std::string::npos)
        << words << "\n"
        << books.err.text();
  }
  // Nothing of the books was ever created.
  EXPECT_FALSE(std::filesystem::exists(books.folder / "TLajor.DAT"));
  EXPECT_FALSE(std::filesystem::exists(books.folder / "BUDGET.dat"));
  EXPECT_FALSE(std::filesystem::exists(books.folder / "empty" / "TLACTPW.DAT"));
}

TEST(TallixBooks, AnExportThatCannotBeFaithfulIsRefusedOrLeavesThemOut) {
  BooksRun books;
  FiguresBooks damaged = small_books();
  damaged.journal.push_back(damaged.journal[0]);
  damaged.journal[1].date = "hello";
  damaged.write_into(books.folder.path());
  EXPECT_EQ(books.run({"export", "hledger", "-o", "out.journal"}),
            BooksExit::kRefused);
  EXPECT_FALSE(std::filesystem::exists(books.folder / "out.journal"));
  EXPECT_NE(
      books.err.text().find("Transaction 2: date \"hello\" is not a date"),
      std::string::npos);
  // An old file beside it, readable by all, is replaced whole, owner-only.
  write_file(books.folder / "out.journal.new", bytes_of("old"));
  chmod((books.folder / "out.journal.new").c_str(), 0644);
  EXPECT_EQ(books.run({"export", "hledger", "--skip-bad", "-o", "out.journal"}),
            BooksExit::kDone);
  EXPECT_TRUE(books.out.text().empty());
  EXPECT_NE(books.err.text().find("Transaction 2"), std::string::npos);
  const std::string journal = [&] {
    const std::vector<std::uint8_t> bytes =
        file_bytes(books.folder / "out.journal");
    return std::string(bytes.begin(), bytes.end());
  }();
  EXPECT_NE(journal.find("(1) SALE"), std::string::npos);
  EXPECT_EQ(journal.find("(2)"), std::string::npos);
  struct stat status {};
  ASSERT_EQ(stat((books.folder / "out.journal").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600U);
  EXPECT_FALSE(std::filesystem::exists(books.folder / "out.journal.new"));
  // The same books give the same bytes.
  ASSERT_EQ(books.run({"export", "hledger", "--skip-bad"}), BooksExit::kDone);
  EXPECT_EQ(books.out.text(), journal);
}

}  // namespace
}  // namespace tallix::testing
