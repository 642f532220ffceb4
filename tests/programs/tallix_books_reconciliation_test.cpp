// tallix-books reconciliation: its words, its refusals and its text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "books/reconciliation_files.hpp"
#include "common/files/posix_storage.hpp"
#include "support/figures_books.hpp"
#include "tallix-books/books_command.hpp"

namespace tallix::testing {
namespace {

// The command runs in-process on a temporary folder, with its two streams caught as text. A
// relative folder name it asks for is joined to that folder, and the date is fixed, so the day of
// the run changes nothing.
struct BooksRun {
  TempFolder folder;
  StringSink out;
  StringSink err;

  BooksExit run(const std::vector<std::string>& words) {
    // Both sinks start empty, so a test reads the words of its latest run alone.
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

TEST(TallixBooksReconciliation, TheStatementsAndTheSidesOutstanding) {
  BooksRun books;
  FiguresBooks figures;
  figures.accounts = {{"101", "CASH", "100", ""}, {"2001", "SALES", "", ""}};
  TransactionValues sale{"SALE", " 3", "25.5", "03-01-1986", "101", "2001"};
  TransactionValues later{"LATER", " 3", "4", "soon", "101", "2001"};
  figures.journal = {sale, later};
  figures.write_into(books.folder.path());
  {
    // The inner block ends this storage before the command opens the same folder with one of its
    // own.
    PosixStorage storage(books.folder.path().string());
    ReconciliationFiles files(storage, "  ");
    // The plus side of record 1 is marked reconciled on statement 1. Its fingerprint is made from
    // the same values as the sale in the journal, and the two must be kept alike. The statement
    // adds up: 100.00 and the sale's 25.50 make 125.50.
    files.finish_statement(
        std::vector<ReconcileMark>{
            {1, TransactionSide::kPlus, "101", MarkStatus::kReconciled, 1,
             transaction_fingerprint(Transaction{
                 "SALE", " 3", "25.5", "03-01-1986", "101", "2001"})}},
        BankStatement{"101", 1, "03-31-1986", "100.00", "125.50", 3});
  }
  // The sale is on the statement, so record 2 alone is outstanding. Its date is shown as it
  // stands, though it is none, and its 4.00 stays out of the 125.50.
  ASSERT_EQ(books.run({"reconciliation", "101"}), BooksExit::kDone);
  EXPECT_EQ(books.out.text(),
            "Reconciliation of account 101  CASH\n"
            "\n"
            "Statement  Ending date        Opening         Ending\n"
            "        1  03-31-1986         100.00         125.50\n"
            "\n"
            "Outstanding   Date       Description                   Amount  "
            "Status\n"
            "          2   soon       LATER                          4.00  \n"
            "1 sides outstanding\n"
            "Last statement's ending balance: 125.50\n");

  struct Refusal {
    std::vector<std::string> words;
    BooksExit exit;
    std::string error;
  };
  // Words wrong in themselves are a usage error; a well-formed number that these books cannot
  // reconcile is a problem found in them. Account 2001 is on file, but takes sales.
  const Refusal refusals[] = {
      {{"reconciliation"}, BooksExit::kUsage, "needs an account number"},
      {{"reconciliation", "1x"}, BooksExit::kUsage, "one to four digits"},
      {{"reconciliation", "101", "--cycle", "3"},
       BooksExit::kUsage,
       "unknown option \"--cycle\""},
      {{"reconciliation", "999"}, BooksExit::kProblems, "is not on file"},
      {{"reconciliation", "2001"},
       BooksExit::kProblems,
       "is no asset or liability account"},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.words.back());
    EXPECT_EQ(books.run(refusal.words), refusal.exit);
    EXPECT_NE(books.err.text().find(refusal.error), std::string::npos)
        << books.err.text();
    EXPECT_EQ(books.out.text(), "");
  }
}

}  // namespace
}  // namespace tallix::testing

namespace tallix::testing {
namespace {

// Both items are stored; it is the check that finds the second at fault, for its account. The
// first, on cash, must not be named.
TEST(TallixBooksReconciliation, TheCheckNamesTheItemsBroughtForwardAtFault) {
  BooksRun books;
  FiguresBooks figures;
  figures.accounts = {{"101", "CASH", "100", ""}, {"2001", "SALES", "", ""}};
  figures.write_into(books.folder.path());
  {
    PosixStorage storage(books.folder.path().string());
    ReconciliationFiles(storage, "  ")
        .add_items(
            std::vector<BroughtForward>{{"101", "12-20-1985", "Cheque 9", "-40",
                                         0, 0, MarkStatus::kUncleared, 0},
                                        {"2001", "12-20-1985", "Sale", "5", 0,
                                         0, MarkStatus::kCleared, 0}});
  }
  ASSERT_EQ(books.run({"check"}), BooksExit::kProblems);
  EXPECT_NE(books.out.text().find("Item brought forward 2: account 2001 is no "
                                  "asset or liability account\n"),
            std::string::npos)
      << books.out.text();
  EXPECT_EQ(books.out.text().find("Item brought forward 1"), std::string::npos)
      << books.out.text();

  // The first item's amount damaged: it holds no item, and the one behind
  // it is not read.
  std::vector<std::uint8_t> bytes = file_bytes(books.folder / "TLbfwd.DAT");
  // The first item's amount begins at byte 34: its minus sign gives way to a letter, and -40 reads
  // x40. The file keeps its length, so the second item has not moved.
  bytes[34] = 'x';
  write_file(books.folder / "TLbfwd.DAT", bytes);
  ASSERT_EQ(books.run({"check"}), BooksExit::kProblems);
  const std::string out = books.out.text();
  EXPECT_NE(out.find("Item brought forward 1: its amount \"x40\" is "
                     "no plain decimal\n"),
            std::string::npos)
      << out;
  // The second item's account is no longer what is said of it, since reading ends at the first
  // record that holds no item.
  EXPECT_NE(out.find("Item brought forward 2: it lies behind record 1, which "
                     "holds no item, and is not read\n"),
            std::string::npos)
      << out;
}

}  // namespace
}  // namespace tallix::testing
