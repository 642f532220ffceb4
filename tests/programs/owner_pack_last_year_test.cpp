// The owner's pack of books with a closed year beside them: this year set
// beside last year, the income statement's year to date and the balance
// sheet, each table the comparison's CSV rows; without a trustworthy closed
// year the pack goes without them and says why.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "figures/export/owner_pack.hpp"
#include "programs/closed_statement_books.hpp"

namespace tallix::testing {
namespace {

namespace fs = std::filesystem;

std::string html_row(const std::vector<std::string>& fields) {
  std::string text;
  for (std::size_t at = 0; at < fields.size(); ++at) {
    text += at >= 3 ? "<td class=\"n\">" : "<td>";
    text += html_escaped(fields[at]) + "</td>";
  }
  return text;
}

struct PackRun {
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
        out, err, CalendarDate{2027, 1, 4}};
    return run_books_command(words, world);
  }
  std::string pack() const {
    const std::vector<std::uint8_t> bytes =
        file_bytes(folder.path() / "p.html");
    return {bytes.begin(), bytes.end()};
  }
};

TEST(OwnerPackLastYear, ThisYearStandsBesideTheClosedYear) {
  PackRun books;
  close_statement_year(books.folder.path(), 3);
  ASSERT_TRUE(fs::is_directory(books.folder / "YEAR-2026"));
  ASSERT_EQ(books.run({"pack", "--cycle", "12", "-o", "p.html"}),
            BooksExit::kDone)
      << books.err.text();
  EXPECT_EQ(books.err.text(), "");
  const std::string html = books.pack();

  // Each table holds exactly the rows of the comparison's command.
  const std::pair<const char*, std::vector<std::string>> sections[] = {
      {"income-last-year",
       {"income", "--compare", "--ytd", "--cycle", "12", "--csv"}},
      {"balance-sheet-last-year",
       {"balance-sheet", "--compare", "--cycle", "12", "--csv"}},
  };
  for (const auto& [id, words] : sections) {
    SCOPED_TRACE(id);
    const std::size_t start =
        html.find("<section id=\"" + std::string(id) + "\">");
    ASSERT_NE(start, std::string::npos);
    const std::string section =
        html.substr(start, html.find("</section>", start) - start);
    ASSERT_EQ(books.run(words), BooksExit::kDone) << books.err.text();
    std::vector<std::vector<std::string>> rows;
    std::string line;
    for (const char c : books.out.text()) {
      if (c == '\r') continue;
      if (c != '\n') {
        line += c;
        continue;
      }
      // No field of these books holds a comma or a quote.
      std::vector<std::string> fields(1);
      for (const char d : line) {
        if (d == ',') {
          fields.emplace_back();
        } else {
          fields.back() += d;
        }
      }
      rows.push_back(fields);
      line.clear();
    }
    ASSERT_GT(rows.size(), 4U);
    EXPECT_NE(section.find("<tr><th>account</th><th>name</th>"),
              std::string::npos);
    // Last year's figures are there: the new year's books hold no
    // transaction yet.
    bool last_year_figures = false;
    for (std::size_t at = 1; at < rows.size(); ++at) {
      EXPECT_NE(section.find(html_row(rows[at])), std::string::npos)
          << html_row(rows[at]);
      last_year_figures =
          last_year_figures || (rows[at][4] != "0.000" && !rows[at][4].empty());
    }
    EXPECT_TRUE(last_year_figures);
  }
}

// A link or a file in the closed year's place is no closed year: the books'
// year is then not known from it, and nothing is said; a folder in its place
// that holds no books is named.
TEST(OwnerPackLastYear, AClosedYearThatCannotBeTrustedOrReadIsLeftOut) {
  struct Case {
    const char* what;
    void (*lay)(const fs::path& beside);
    const char* said;
  };
  const Case cases[] = {
      {"a link",
       [](const fs::path& beside) {
         fs::create_directory(beside / "elsewhere");
         fs::create_directory_symlink(beside / "elsewhere",
                                      beside / "YEAR-2026");
       },
       ""},
      {"a file",
       [](const fs::path& beside) {
         write_file(beside / "YEAR-2026", bytes_of("x"));
       },
       ""},
      {"no books",
       [](const fs::path& beside) {
         fs::create_directory(beside / "YEAR-2026");
       },
       "tallix-books: YEAR-2026: TLACTPW.DAT: no books here (no master file): "
       "run the Master File Setup: the pack has no comparison with last "
       "year\n"},
      {"nothing", [](const fs::path&) {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PackRun books;
    // Books of 2027 by their dates, the year before beside them as laid.
    FiguresBooks next_year = statement_books(2);
    for (TransactionValues& t : next_year.journal) {
      t.date.replace(t.date.size() - 4, 4, "2027");
    }
    next_year.write_into(books.folder.path());
    c.lay(books.folder.path());
    ASSERT_EQ(books.run({"pack", "--cycle", "12", "-o", "p.html"}),
              BooksExit::kDone);
    EXPECT_EQ(books.err.text(), c.said);
    EXPECT_EQ(books.pack().find("last-year"), std::string::npos);
    EXPECT_NE(books.pack().find("twelve-months"), std::string::npos);
  }
}

}  // namespace
}  // namespace tallix::testing
