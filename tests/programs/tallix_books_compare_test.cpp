/*
 * Runs the income and balance-sheet commands with --compare over two years of generated books and
 * checks the result against the same statements run for each year alone. TwoYears writes both
 * years and runs commands on them; its csv splits a command's output into rows, and by_line turns
 * those rows into a lookup by account or line name. The compared rows are then matched key by key
 * with the two single-year lookups. Further tests cover the percent column, the width of the
 * listing, and the commands that must be refused with nothing on the output.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/files/posix_storage.hpp"
#include "figures/model/amount.hpp"
#include "support/program_fixture.hpp"
#include "support/statement_books.hpp"
#include "tallix-books/books_command.hpp"

namespace tallix::testing {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Two years of generated books: last year's closed in YEAR-2026/, this
// year's in the folder, with charts that differ by one account each way.
struct TwoYears {
  TempFolder folder;
  StringSink out;
  StringSink err;

  TwoYears() {
    FiguresBooks last = statement_books(3);
    std::filesystem::create_directory(folder / "YEAR-2026");
    last.write_into(folder / "YEAR-2026");
    FiguresBooks now = statement_books(4);
    // Postage is gone this year; Insurance is new.
    for (FigureAccount& account : now.accounts) {
      // Replaced in place, so the chart keeps its length: 3003 is then on last year's chart only
      // and 3005 on this year's only, the two cases in which a compared row has an empty year.
      if (account.number == "3003") account = {"3005", "Insurance", "77", ""};
    }
    now.write_into(folder.path());
  }

  BooksExit run(const std::vector<std::string>& words) {
    // Fresh sinks for each run, so the texts hold the last command's output alone; tests that run
    // several commands on the same books check for an empty output after each.
    out = StringSink();
    err = StringSink();
    // A name the command opens is joined to the temporary folder, which is how -C YEAR-2026
    // reaches last year's books. The fixed date keeps the result independent of the clock.
    BooksCommandWorld world{
        [this](const std::string& name) -> std::unique_ptr<Storage> {
          return std::make_unique<PosixStorage>(
              (folder.path() / name).string());
        },
        out, err, CalendarDate{2027, 3, 2}};
    return run_books_command(words, world);
  }

  // The rows of a CSV the command wrote (no field of these books holds a
  // comma or a quote).
  Rows csv(const std::vector<std::string>& words) {
    // EXPECT and not ASSERT, because ASSERT needs a function returning void; after a failure the
    // rows are still read from whatever was written.
    EXPECT_EQ(run(words), BooksExit::kDone) << err.text();
    Rows rows;
    std::string line;
    for (const char c : out.text()) {
      if (c == '\r') continue;
      if (c != '\n') {
        line += c;
        continue;
      }
      // One empty field to begin with, and a new one at each comma, so empty fields keep their
      // columns: "a,,b" gives "a", "" and "b".
      std::vector<std::string> fields(1);
      for (const char f : line) {
        if (f == ',') {
          fields.emplace_back();
        } else {
          fields.back() += f;
        }
      }
      rows.push_back(std::move(fields));
      line.clear();
    }
    return rows;
  }
};

// A figure of a CSV; empty is 0.
Amount amount_of_text(const std::string& text) {
  const std::optional<PlainDecimal> read = Amount::read_plain(text);
  // Text that cannot be read fails the test here and counts as 0, so the caller can go on to its
  // other rows.
  EXPECT_TRUE(read.has_value()) << text;
  return read ? read->value : Amount();
}

// An account's (or a total's) figure in a statement's CSV, by number, or by
// name for a line of no account; the key "" + name.
std::map<std::string, std::string> by_line(const Rows& rows, std::size_t at) {
  std::map<std::string, std::string> figures;
  for (std::size_t row = 1; row < rows.size(); ++row) {
    const std::vector<std::string>& fields = rows[row];
    // A line with no account number is keyed by "=" and its name, such as "=NET INCOME", which
    // keeps it apart from the account numbers. Should a key come twice, the later row wins.
    figures[fields[0].empty() ? "=" + fields[1] : fields[0]] = fields[at];
  }
  return figures;
}

TEST(TallixBooksCompare, IncomeSetsEachYearsStatementSideBySide) {
  TwoYears books;
  struct Case {
    std::vector<std::string> extra;  // the compare's options
    std::size_t statement_column;    // 3 this cycle, 4 year to date
  };
  for (const Case& c : {Case{{}, 3}, Case{{"--ytd"}, 4}}) {
    for (const int cycle : {1, 3, 12}) {
      SCOPED_TRACE(std::to_string(cycle) + (c.extra.empty() ? "" : " ytd"));
      const std::string n = std::to_string(cycle);
      std::vector<std::string> words = {"income", "--cycle", n, "--compare"};
      words.insert(words.end(), c.extra.begin(), c.extra.end());
      words.push_back("--csv");
      const Rows compared = books.csv(words);
      ASSERT_FALSE(compared.empty());
      EXPECT_EQ(compared[0], (std::vector<std::string>{
                                 "account", "name", "section", "this_year",
                                 "last_year", "change", "percent"}));
      // The plain statement is asked for without --ytd in both cases, as its CSV carries both
      // figures; the column picks the one to compare.
      const auto now = by_line(books.csv({"income", "--cycle", n, "--csv"}),
                               c.statement_column);
      const auto last = by_line(
          books.csv({"-C", "YEAR-2026", "income", "--cycle", n, "--csv"}),
          c.statement_column);
      for (std::size_t row = 1; row < compared.size(); ++row) {
        const std::vector<std::string>& fields = compared[row];
        ASSERT_EQ(fields.size(), 7U);
        const std::string key = fields[0].empty() ? "=" + fields[1] : fields[0];
        SCOPED_TRACE(key);
        // A year's figure is that year's statement's, or 0 for an account
        // of its chart without one, or empty off its chart.
        const auto expected =
            [&](const std::map<std::string, std::string>& year, bool on_chart) {
              // An account can be on a year's chart and still have no line in that year's
              // statement, so a missing key alone does not tell 0.000 from empty.
              const auto found = year.find(key);
              if (found != year.end()) return found->second;
              return on_chart ? std::string("0.000") : std::string();
            };
        EXPECT_EQ(fields[3], expected(now, key != "3003"));
        EXPECT_EQ(fields[4], expected(last, key != "3005"));
        // An empty year counts as 0 here: for 3005, new this year, the change is the whole of this
        // year's figure.
        const Amount change =
            amount_of_text(fields[3]) - amount_of_text(fields[4]);
        EXPECT_EQ(fields[5], change.text(3));
      }
      // Each account on one chart only is listed, its other year empty.
      const auto this_year = by_line(compared, 3);
      const auto last_year = by_line(compared, 4);
      EXPECT_EQ(last_year.at("3005"), "");
      EXPECT_NE(this_year.at("3005"), "");
      // Last year's statement may have no line for 3003 at this cycle; the compared one may then
      // lack it too, and at() would throw.
      if (last.contains("3003")) {
        EXPECT_EQ(this_year.at("3003"), "");
      }
      EXPECT_EQ(compared.back()[1], "NET INCOME");
    }
  }
}

TEST(TallixBooksCompare, PercentIsTheChangeOverLastYearsSize) {
  TwoYears books;
  const Rows rows =
      books.csv({"income", "--cycle", "3", "--compare", "--ytd", "--csv"});
  int checked = 0;
  for (std::size_t row = 1; row < rows.size(); ++row) {
    const std::vector<std::string>& f = rows[row];
    // With no figure last year, or a zero one, there is nothing to divide by, and the percent
    // stays empty.
    if (f[4].empty() || amount_of_text(f[4]).is_zero()) {
      EXPECT_EQ(f[6], "") << f[1];
      continue;
    }
    Amount last = amount_of_text(f[4]);
    // Dividing by the size keeps the sign of the change: from -200 to -150 the change is 50, and
    // 50 over 200 is 25 percent, not -25.
    if (last.negative()) last = -last;
    const std::optional<Percent> percent =
        amount_of_text(f[5]).percent_of(last);
    ASSERT_TRUE(percent) << f[1];
    EXPECT_EQ(f[6], percent->text()) << f[1];
    ++checked;
  }
  // Keeps the test from passing when every row was skipped above.
  EXPECT_GT(checked, 3);
}

TEST(TallixBooksCompare, BalanceSheetAtTheSameCycleOfEachYear) {
  TwoYears books;
  for (const int cycle : {0, 2, 12}) {
    SCOPED_TRACE(cycle);
    const std::string n = std::to_string(cycle);
    const Rows compared =
        books.csv({"balance-sheet", "--compare", "--cycle", n, "--csv"});
    const auto now =
        by_line(books.csv({"balance-sheet", "--cycle", n, "--csv"}), 3);
    const auto last = by_line(
        books.csv({"-C", "YEAR-2026", "balance-sheet", "--cycle", n, "--csv"}),
        3);
    std::size_t matched = 0;
    for (std::size_t row = 1; row < compared.size(); ++row) {
      const std::vector<std::string>& fields = compared[row];
      const std::string key = fields[0].empty() ? "=" + fields[1] : fields[0];
      SCOPED_TRACE(key);
      // A compared row must come from at least one of the two years' own sheets.
      ASSERT_TRUE(now.contains(key) || last.contains(key));
      if (now.contains(key)) {
        EXPECT_EQ(fields[3], now.at(key));
      }
      if (last.contains(key)) {
        EXPECT_EQ(fields[4], last.at(key));
      }
      matched += now.contains(key) && last.contains(key) ? 1 : 0;
    }
    EXPECT_EQ(compared.back()[1], "TOTAL LIABILITIES AND EQUITY");
    // Guards against keys that hardly ever meet: at least nine lines must have been checked
    // against both years.
    EXPECT_GT(matched, 8U);
  }
}

TEST(TallixBooksCompare, ListingFitsEightyColumns) {
  TwoYears books;
  ASSERT_EQ(books.run({"income", "--compare", "--cycle", "3"}),
            BooksExit::kDone)
      << books.err.text();
  // The listing's lines themselves: tests/golden/income_compared.test.
  const std::string& text = books.out.text();
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    // The newline is not counted, so a line of exactly 80 characters passes.
    EXPECT_LE(end - start, 80U) << text.substr(start, end - start);
    start = end + 1;
  }
}

TEST(TallixBooksCompare, WithoutAClosedYearNothingIsCompared) {
  struct Case {
    const char* name;
    void (*arrange)(const std::filesystem::path& folder);
  };
  const Case cases[] = {
      {"no closed year",
       [](const std::filesystem::path& folder) {
         std::filesystem::remove_all(folder / "YEAR-2026");
       }},
      {"a link in its place",
       [](const std::filesystem::path& folder) {
         // The link leads to the complete books of last year, yet it must be refused just as a
         // missing folder is.
         std::filesystem::rename(folder / "YEAR-2026", folder / "old");
         std::filesystem::create_directory_symlink(folder / "old",
                                                   folder / "YEAR-2026");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // New books for each case, since arrange removes or renames the closed year.
    TwoYears books;
    c.arrange(books.folder.path());
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"income", "--compare"},
          std::vector<std::string>{"balance-sheet", "--compare", "--csv"}}) {
      EXPECT_EQ(books.run(words), BooksExit::kUnreadable);
      EXPECT_EQ(books.out.text(), "");
      EXPECT_EQ(books.err.text(), "** No closed year to compare with **\n");
    }
  }
}

// --ytd needs --compare and belongs to income alone, while balance and budget take no --compare;
// each is a usage error with no output.
TEST(TallixBooksCompare, OptionsBelongToTheStatementsThatCompare) {
  TwoYears books;
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{"income", "--ytd"},
        std::vector<std::string>{"balance-sheet", "--compare", "--ytd"},
        std::vector<std::string>{"balance", "--compare"},
        std::vector<std::string>{"budget", "--compare"}}) {
    EXPECT_EQ(books.run(words), BooksExit::kUsage) << words[0];
    EXPECT_EQ(books.out.text(), "");
  }
}

}  // namespace
}  // namespace tallix::testing
