// The golden files' own parts: the escapes of bytes that do not read
// plainly, the file read back to the same text, and the books' text laid
// out as the builder lays out books built by hand.

#include "golden/golden_file.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "golden/escaped_text.hpp"
#include "support/book_builder.hpp"

namespace tallix::testing {
namespace {

// Only the last of two closing blanks becomes \s, which is enough to make both visible. A text
// without a final line feed gets \c, while an empty one stays empty. A leading = turns into \x3D,
// so output that looks like a heading is not taken for one.
TEST(GoldenEscapes, BytesThatDoNotReadPlainlyAreEscapedOnce) {
  struct Case {
    std::string bytes;
    HighBytes high;
    const char* lines;
  };
  const Case cases[] = {
      {"\fTitle\r\nLine\r\n", HighBytes::kEscaped, "\\fTitle\\r\nLine\\r\n"},
      {"no line feed", HighBytes::kEscaped, "no line feed\\c\n"},
      {"two blanks  \n", HighBytes::kEscaped, "two blanks \\s\n"},
      {"a \\ b\tc\x1b\x01\n", HighBytes::kEscaped, "a \\\\ b\\tc\\e\\x01\n"},
      {"\xC4\xB3\n", HighBytes::kEscaped, "\\xC4\\xB3\n"},
      {"\xE2\x94\x80\n", HighBytes::kAsTheyAre, "\xE2\x94\x80\n"},
      {"=== stdout\n", HighBytes::kAsTheyAre, "\\x3D== stdout\n"},
      {"\n\n", HighBytes::kAsTheyAre, "\n\n"},
      {"", HighBytes::kAsTheyAre, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(escaped_lines(c.bytes, c.high), c.lines) << c.lines;
  }
}

TEST(GoldenEscapes, KeysReadTheSameEscapesAndIgnoreLineFeeds) {
  // The line feed after P is only layout and leaves no key, whereas \r is one. The length 12 is
  // given because the expected text holds a zero byte, at which a plain literal would end.
  EXPECT_EQ(unescaped_keys("10\\rP\n2101\\r\\e\\x00;"),
            std::string("10\rP2101\r\x1b\0;", 12));
  // Refused are an unknown letter, a hexadecimal escape with one digit of two, and a backslash
  // with nothing after it.
  EXPECT_THROW(unescaped_keys("\\q"), std::invalid_argument);
  EXPECT_THROW(unescaped_keys("\\x4"), std::invalid_argument);
  EXPECT_THROW(unescaped_keys("ends in \\"), std::invalid_argument);
}

TEST(GoldenFiles, AFileWhoseOutputsHoldReadsBackUnchanged) {
  const std::string text =
      "What it shows.\n\n=== books\ncompany X\n"
      "=== books YEAR-1985\ncompany Y\n"
      "=== input bank.csv\n2026-03-05,A,-1\n"
      "=== run tallix-books \"a b\" c\n=== exit 0\n=== stdout\nline\\r\n"
      "=== stderr\nwarned\\c\n"
      "=== run reports\n=== keys\n1\\r\n=== exit ends\n"
      "=== printer\n\\fpage\\r\n=== screen\nrow 1\n"
      "=== file a.html\n<p>\n=== no file b.csv\n";
  const GoldenFile file = read_golden(text);
  ASSERT_EQ(file.books.size(), 2U);
  EXPECT_EQ(file.books[0].folder, "");
  EXPECT_EQ(file.books[1].folder, "YEAR-1985");
  EXPECT_EQ(file.books[1].text, "company Y\n");
  ASSERT_EQ(file.inputs.size(), 1U);
  EXPECT_EQ(file.inputs[0].name, "bank.csv");
  EXPECT_EQ(file.inputs[0].text, "2026-03-05,A,-1\n");
  ASSERT_EQ(file.runs.size(), 2U);
  EXPECT_EQ(file.runs[0].words,
            (std::vector<std::string>{"tallix-books", "a b", "c"}));
  EXPECT_TRUE(file.runs[1].types_keys);
  EXPECT_TRUE(file.runs[1].shows_screen);
  // Both the "file" and the "no file" heading put their name here, in order. Whether the file was
  // there is told by the outputs, where std::nullopt writes "no file".
  EXPECT_EQ(file.runs[1].files, (std::vector<std::string>{"a.html", "b.csv"}));
  // One entry for each run: exit, stdout, stderr, printer, screen, files. The empty outputs here
  // write no section, and "warned" without a line feed comes back as warned\c.
  EXPECT_EQ(
      golden_text(
          file,
          {{"0", "line\r\n", "warned", "", "", {}},
           {"ends", "", "", "\fpage\r\n", "row 1\n", {"<p>\n", std::nullopt}}}),
      text);
  // Other outputs are another text: the comparison sees them.
  EXPECT_NE(
      golden_text(
          file,
          {{"1", "line\r\n", "warned", "", "", {}},
           {"ends", "", "", "\fpage\r\n", "row 1\n", {"<p>\n", std::nullopt}}}),
      text);
  // Also refused are headings out of place: an exit before any run, and books or inputs once a run
  // has begun.
  EXPECT_THROW(read_golden("=== books\n=== stdin\n"), std::invalid_argument);
  EXPECT_THROW(read_golden("=== exit 0\n"), std::invalid_argument);
  EXPECT_THROW(read_golden("=== run reports\n=== books\n"),
               std::invalid_argument);
  EXPECT_THROW(read_golden("=== run reports\n=== input a.csv\n"),
               std::invalid_argument);
}

TEST(BooksAsText, LayOutTheBytesOfTheSameBooksBuiltByHand) {
  const BookBuilder read = BookBuilder::from_text(
      "# a comment\n"
      "company SHOP\n"
      "cycle 12\n"
      "drive B:\n"
      "account 101  | Cash  | 100   # the bank\n"
      "account 2002 | Fees  |       | D\n"
      "transaction 12 | 12-01-1985 | Fee | 8 | 101 | 2002\n"
      "budget 2002 | 1 2\n");
  BookBuilder built;
  built.company = "SHOP";
  built.current_cycle = "12";
  built.drive = "B:";
  built.accounts = {{"101", "Cash", "100", ""}, {"2002", "Fees", "", "D"}};
  built.journal = {{"Fee", " 12", "8", "12-01-1985", "101", "2002"}};
  // The entries go by the place of the account, so the first is empty for 101 and the second holds
  // the figures of 2002.
  built.budgets = {{}, {"1", "2"}};
  EXPECT_EQ(read.master(), built.master());
  EXPECT_EQ(read.account_bytes(), built.account_bytes());
  EXPECT_EQ(read.index_bytes(), built.index_bytes());
  EXPECT_EQ(read.journal_bytes(), built.journal_bytes());
  EXPECT_EQ(read.budget_bytes(), built.budget_bytes());
  // Fixed places are checked too, since the comparisons above would pass if both builders
  // misplaced a field alike. The cycle is padded on its right to five bytes, the transaction
  // number on its left to three.
  EXPECT_EQ(read.master().substr(25, 5), "12   ");
  EXPECT_EQ(read.journal_bytes().substr(20, 3), " 12");
  // In turn: a misspelt word, a transaction one field short, a budget for an account not on file,
  // a budget without figures, and one of thirteen figures.
  for (const char* wrong :
       {"acount 101 | Cash\n", "transaction 3 | 03-01-1986 | X | 1 | 101\n",
        "account 101 | Cash\nbudget 999 | 1\n", "budget 101\n",
        "account 101\nbudget 101 | 1 2 3 4 5 6 7 8 9 10 11 12 13\n"}) {
    EXPECT_THROW(BookBuilder::from_text(wrong), std::invalid_argument) << wrong;
  }
}

}  // namespace
}  // namespace tallix::testing
