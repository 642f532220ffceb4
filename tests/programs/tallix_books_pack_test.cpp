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

// The fields of each line of a CSV whose fields hold no comma or quote.
std::vector<std::vector<std::string>> csv_rows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> fields(1);
  for (const char c : text) {
    if (c == '\r') continue;
    if (c == '\n') {
      rows.push_back(fields);
      fields.assign(1, std::string());
    } else if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return rows;
}

std::string html_cells(const std::vector<std::string>& fields) {
  std::string text;
  for (std::size_t at = 0; at < fields.size(); ++at) {
    text += (at >= 3 ? "<td class=\"n\">" : "<td>") + fields[at] + "</td>";
  }
  return text;
}

std::size_t times_in(const std::string& text, const std::string& part) {
  std::size_t found = 0;
  for (std::size_t at = text.find(part); at != std::string::npos;
       at = text.find(part, at + 1)) {
    ++found;
  }
  return found;
}

// A pack as of cycle 2 of books that hold cycle 3 already: its twelve months
// and their chart stop at cycle 2, as its statements do, and its table is
// what income --months --cycle 2 --csv gives.
TEST(TallixBooksOwnersFigures, ThePackOfACycleShowsNoLaterCycle) {
  StatementRun books;
  shop_books().write_into(books.folder.path());
  ASSERT_EQ(books.run({"pack", "--cycle", "2", "-o", "p.html"}),
            BooksExit::kDone)
      << books.err.text();
  const std::vector<std::uint8_t> bytes = file_bytes(books.folder / "p.html");
  const std::string html(bytes.begin(), bytes.end());
  const std::size_t start = html.find("<section id=\"twelve-months\">");
  ASSERT_NE(start, std::string::npos);
  const std::string months = html.substr(start);
  EXPECT_NE(months.find("<p>Cycles 1 to 2</p>"), std::string::npos);
  // Cycle 3's sales, fees and rent are nowhere in it.
  for (const char* later : {"30.25", "8.00", "100.00", "80.25"}) {
    EXPECT_EQ(months.find(later), std::string::npos) << later;
  }
  // Bars for two cycles with income (Feb's sales; Jan's zero is a bar of no
  // height) and expenses, the legend's two boxes; a net income dot a cycle.
  EXPECT_EQ(times_in(months, "<rect "), 2U * 2U + 2U);
  EXPECT_EQ(times_in(months, "<circle "), 2U + 1U);

  ASSERT_EQ(books.run({"income", "--months", "--cycle", "2", "--csv"}),
            BooksExit::kDone)
      << books.err.text();
  const std::vector<std::vector<std::string>> rows = csv_rows(books.out.text());
  ASSERT_GT(rows.size(), 3U);
  for (std::size_t at = 1; at < rows.size(); ++at) {
    SCOPED_TRACE(books.out.text());
    ASSERT_EQ(rows[at].size(), 16U);
    // Cycles 3 to 12 are empty.
    for (std::size_t cycle = 3; cycle <= 12; ++cycle) {
      EXPECT_EQ(rows[at][2 + cycle], "") << cycle;
    }
    EXPECT_NE(months.find(html_cells(rows[at])), std::string::npos)
        << html_cells(rows[at]);
  }
  EXPECT_EQ(rows[1][0], "2001");
  EXPECT_EQ(rows[1][4], "50.00");
  EXPECT_EQ(rows[1][15], "50.00");
}

}  // namespace
}  // namespace tallix::testing
