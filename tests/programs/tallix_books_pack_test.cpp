// Where tallix-books writes the owner's pack; the statements' listings and
// the pack itself are golden files (tests/golden/shop_statements.test,
// owner_pack.test and beside them).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/files/posix_storage.hpp"
#include "support/figures_books.hpp"
#include "tallix-books/books_command.hpp"

namespace tallix::testing {
namespace {

struct StatementRun {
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

TransactionValues in_cycle(int cycle, std::string amount, std::string plus,
                           std::string minus) {
  TransactionValues t;
  t.description = "X";
  t.cycle = " " + std::to_string(cycle);
  t.amount = std::move(amount);
  t.plus_account = std::move(plus);
  t.minus_account = std::move(minus);
  return t;
}

// The current cycle of these books is 3.
FiguresBooks shop_books() {
  FiguresBooks books;
  books.company = "SHOP";
  books.accounts = {{"101", "Cash", "100", ""}, {"1001", "Loan", "40", ""},
                    {"2001", "Sales", "", ""},  {"2002", "Old fees", "", "D"},
                    {"3001", "Costs", "", "T"}, {"3002", "Rent", "", ""},
                    {"3003", "Idle", "", ""}};
  books.journal = {
      in_cycle(2, "50", "101", "2001"), in_cycle(3, "30.25", "101", "2001"),
      in_cycle(3, "8", "101", "2002"), in_cycle(3, "100", "3002", "101")};
  books.budgets = {{}, {}, {"40", "40", "40"}, {}, {}, {"0", "80", "80"}};
  return books;
}

TEST(TallixBooksOwnersFigures, ThePackIsWrittenOnlyWhereTheOwnerMayWrite) {
  StatementRun books;
  shop_books().write_into(books.folder.path());
  std::filesystem::create_directory(books.folder / "YEAR-1985");
  struct Case {
    std::vector<std::string> words;
    BooksExit exit;
    const char* out;
    const char* err;
  };
  const Case cases[] = {
      {{"pack", "-o", "YEAR-1985/p.html"},
       BooksExit::kUsage,
       "",
       "inside the folder of a closed year"},
      {{"pack", "-o", "nowhere/p.html"},
       BooksExit::kOutputFailed,
       "",
       "p.html"},
      {{"pack", "--cycle=2", "-o", "p.html"}, BooksExit::kDone, "", ""},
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
  EXPECT_FALSE(std::filesystem::exists(books.folder / "YEAR-1985" / "p.html"));
  // The pack of cycle 2 is its owner's only; what it holds is
  // tests/golden/owner_pack.test.
  const std::filesystem::path pack = books.folder / "p.html";
  ASSERT_TRUE(std::filesystem::exists(pack));
  EXPECT_EQ(
      std::filesystem::status(pack).permissions() & std::filesystem::perms::all,
      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace
}  // namespace tallix::testing
