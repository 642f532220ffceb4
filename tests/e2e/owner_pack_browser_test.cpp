// The owner's pack as written by tallix-books, opened in a real browser
// (headless Chromium, with a profile of its own): printed to PDF, each
// statement on a page of its own; shown in a screenshot; and the page as the
// browser reads it gives back each table's figures exactly as the
// statement's CSV has them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "e2e/bin_folder.hpp"
#include "support/program_fixture.hpp"
#include "support/statement_books.hpp"
#include "tool_output.hpp"

namespace tallix::testing {
namespace {

namespace fs = std::filesystem;

using Rows = std::vector<std::vector<std::string>>;

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// The text of an element as the browser gives it back: its few references
// undone.
std::string element_text(std::string text) {
  const std::pair<const char*, const char*> references[] = {
      {"&lt;", "<"},  {"&gt;", ">"},          {"&quot;", "\""},
      {"&#39;", "'"}, {"&nbsp;", "\xC2\xA0"}, {"&amp;", "&"}};
  for (const auto& [reference, character] : references) {
    for (std::size_t at = text.find(reference); at != std::string::npos;
         at = text.find(reference, at + 1)) {
      text.replace(at, std::string_view(reference).size(), character);
    }
  }
  return text;
}

// The rows of the table in the section `id` of the page.
Rows table_rows(const std::string& page, const std::string& id) {
  Rows rows;
  const std::size_t start = page.find("<section id=\"" + id + "\"");
  if (start == std::string::npos) return rows;
  const std::size_t end = page.find("</section>", start);
  const std::string section = page.substr(start, end - start);
  const std::regex row_pattern("<tr[^>]*>([\\s\\S]*?)</tr>");
  const std::regex cell_pattern("<t[hd][^>]*>([\\s\\S]*?)</t[hd]>");
  for (std::sregex_iterator row(section.begin(), section.end(), row_pattern),
       last;
       row != last; ++row) {
    const std::string cells = (*row)[1];
    std::vector<std::string> fields;
    for (std::sregex_iterator cell(cells.begin(), cells.end(), cell_pattern);
         cell != last; ++cell) {
      fields.push_back(element_text((*cell)[1]));
    }
    rows.push_back(fields);
  }
  return rows;
}

Rows csv_rows(const std::string& csv) {
  Rows rows;
  for (const std::string& line : output_lines(csv)) {
    if (!line.empty()) rows.push_back(csv_row_fields(line));
  }
  return rows;
}

class OwnerPackInBrowser : public ::testing::Test {
 protected:
  void SetUp() override {
    if (run_tool("command -v chromium >/dev/null").status != 0) {
      GTEST_SKIP() << "chromium is not installed: the pack is not opened in a "
                      "browser (tools/ensure-deps --tests installs it)";
    }
    FiguresBooks generated = statement_books(4);
    // Names that HTML would read as markup unless escaped.
    for (FigureAccount& account : generated.accounts) {
      if (account.number == "3001") account.name = "Rent & <b>Co</b>";
      if (account.number == "2001") account.name = "Sales \"A\" 'B'";
    }
    generated.company = "SMITH & <SONS>";
    generated.write_into(books.path());
  }

  ToolOutput books_tool(const std::string& words) const {
    return run_tool_output_only(quoted(kBinFolder / "tallix-books") + " -C " +
                                quoted(books.path()) + " " + words);
  }

  // Chromium headless with the options that keep it to itself: no first
  // run, no network of its own, no updates, a fresh profile.
  ToolOutput browser(const std::string& options,
                     bool with_errors = true) const {
    const fs::path profile = scratch / ("profile-" + std::to_string(runs_++));
    std::string command =
        "chromium --headless --disable-gpu --no-first-run "
        "--disable-background-networking "
        "--disable-component-update --disable-sync "
        "--user-data-dir=" +
        quoted(profile);
    // The browser's sandbox cannot run as root.
    if (::geteuid() == 0) command += " --no-sandbox";
    return run_tool_output_only(command + " " + options + " 'file://" +
                                (books / "pack.html").string() + "'" +
                                (with_errors ? " 2>&1" : " 2>/dev/null"));
  }

  TempFolder books;
  TempFolder scratch;
  mutable int runs_ = 0;
};

TEST_F(OwnerPackInBrowser,
       PrintsEachStatementOnAPageAndGivesBackTheCsvsFigures) {
  ASSERT_EQ(
      books_tool("pack --cycle 4 -o " + quoted(books / "pack.html")).status, 0);

  const fs::path pdf = scratch / "pack.pdf";
  const ToolOutput printed =
      browser("--no-pdf-header-footer --print-to-pdf=" + quoted(pdf));
  ASSERT_TRUE(fs::exists(pdf)) << printed.text;
  const std::vector<std::uint8_t> pdf_bytes = file_bytes(pdf);
  const std::string pdf_text(pdf_bytes.begin(), pdf_bytes.end());
  EXPECT_EQ(pdf_text.rfind("%PDF-", 0), 0U);
  std::size_t pages = 0;
  const std::regex page_object("/Type\\s*/Page[^s]");
  for (std::sregex_iterator page(pdf_text.begin(), pdf_text.end(), page_object),
       last;
       page != last; ++page) {
    ++pages;
  }
  // Four statements, each from a page of its own.
  EXPECT_GE(pages, 4U);
  // The statements on upright pages; the twelve months' sixteen columns on
  // a page turned on its side, where they fit.
  bool upright = false;
  bool on_its_side = false;
  const std::regex media_box(
      "/MediaBox\\s*\\[\\s*0 0 ([0-9.]+) ([0-9.]+)\\s*\\]");
  for (std::sregex_iterator box(pdf_text.begin(), pdf_text.end(), media_box),
       last;
       box != last; ++box) {
    const double width = std::stod((*box)[1].str());
    const double height = std::stod((*box)[2].str());
    upright = upright || width < height;
    on_its_side = on_its_side || width > height;
  }
  EXPECT_TRUE(upright);
  EXPECT_TRUE(on_its_side);

  const fs::path png = scratch / "pack.png";
  browser("--window-size=1000,1400 --screenshot=" + quoted(png));
  ASSERT_TRUE(fs::exists(png));
  const std::vector<std::uint8_t> png_bytes = file_bytes(png);
  ASSERT_GT(png_bytes.size(), 8U);
  EXPECT_EQ(std::string(png_bytes.begin(), png_bytes.begin() + 4), "\x89PNG");

  const ToolOutput dom = browser("--dump-dom", false);
  ASSERT_NE(dom.text.find("<svg"), std::string::npos);
  EXPECT_NE(dom.text.find("<h1>SMITH &amp; &lt;SONS&gt;</h1>"),
            std::string::npos);
  EXPECT_EQ(dom.text.find("<b>Co</b>"), std::string::npos);
  const std::pair<const char*, const char*> tables[] = {
      {"income-statement", "income --cycle 4 --csv"},
      {"balance-sheet", "balance-sheet --cycle 4 --csv"},
      {"budget-report", "budget --cycle 4 --csv"},
      {"twelve-months", "income --months --cycle 4 --csv"},
  };
  for (const auto& [id, words] : tables) {
    SCOPED_TRACE(id);
    const Rows expected = csv_rows(books_tool(words).text);
    ASSERT_GT(expected.size(), 3U);
    EXPECT_EQ(table_rows(dom.text, id), expected);
  }
}

}  // namespace
}  // namespace tallix::testing
