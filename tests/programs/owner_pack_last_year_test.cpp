// The owner's pack of books with a closed year beside them: this year set
// beside last year, the income statement's year to date and the balance
// sheet, each table the comparison's CSV rows; without a trustworthy closed
// year the pack goes without them and says why.

#include <gtest/gtest.h>
#include <unistd.h>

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

// A link, a file or another user's folder in the closed year's place is no
// closed year to compare with, as the statements' --compare refuses it: the
// pack says so and why, as it names a folder in its place that holds no
// books; with nothing there, there is nothing to say.
TEST(OwnerPackLastYear, AClosedYearThatCannotBeTrustedOrReadIsLeftOut) {
  struct Case {
    const char* what;
    bool (*lay)(const fs::path& beside);  // false: cannot be laid here
    const char* why;
  };
  const Case cases[] = {
      {"a link",
       [](const fs::path& beside) {
         fs::create_directory(beside / "elsewhere");
         fs::create_directory_symlink(beside / "elsewhere",
                                      beside / "YEAR-2026");
         return true;
       },
       "YEAR-2026 is a link"},
      {"a file",
       [](const fs::path& beside) {
         write_file(beside / "YEAR-2026", bytes_of("x"));
         return true;
       },
       "YEAR-2026 is a regular file, not a folder"},
      {"another user's",
       [](const fs::path& beside) {
         if (::geteuid() != 0) return false;  // only root gives one away
         close_statement_year(beside, 3);
         return ::chown((beside / "YEAR-2026").c_str(), 65534, 65534) == 0;
       },
       "YEAR-2026 belongs to nobody"},
      {"no books",
       [](const fs::path& beside) {
         fs::create_directory(beside / "YEAR-2026");
         return true;
       },
       "YEAR-2026: TLACTPW.DAT: no books here (no master file): run the "
       "Master File Setup"},
      {"nothing", [](const fs::path&) { return true; }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PackRun books;
    // Books of 2027 by their dates, the year before beside them as laid.
    FiguresBooks next_year = statement_books(2);
    for (TransactionValues& t : next_year.journal) {
      t.date.replace(t.date.size() - 4, 4, "2027");
    }
    if (!c.lay(books.folder.path())) continue;
    next_year.write_into(books.folder.path());
    ASSERT_EQ(books.run({"pack", "--cycle", "12", "-o", "p.html"}),
              BooksExit::kDone);
    const std::string why(c.why);
    EXPECT_EQ(books.err.text(),
              why.empty() ? std::string()
                          : "tallix-books: " + why +
                                ": the pack has no comparison with last "
                                "year\n");
    const std::string pack = books.pack();
    EXPECT_EQ(pack.find("last-year"), std::string::npos);
    EXPECT_EQ(pack.find("No comparison with last year: " + html_escaped(why) +
                        ".</p>") != std::string::npos,
              !why.empty())
        << pack;
    EXPECT_NE(pack.find("twelve-months"), std::string::npos);
  }
}

}  // namespace
}  // namespace tallix::testing
