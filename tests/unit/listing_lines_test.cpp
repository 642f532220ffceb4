#include "figures/listings/listing_lines.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/figures_books.hpp"

namespace tallix::testing {
namespace {

Figures figures_of(const FiguresBooks& books) {
  MemoryStorage storage;
  books.put_into(storage);
  LoadResult loaded = load_books(storage);
  EXPECT_TRUE(loaded.books.has_value());
  return Figures(std::move(*loaded.books));
}

// Each transaction's two lines are one group, whatever they hold; the
// opening, the rule and the closing each stand alone.
TEST(ListingLines, AnActivityKeepsEachTransactionAsOneGroup) {
  FiguresBooks books;
  books.accounts = {{"101", "CASH", "10.00", ""}, {"2010", "SALES", "", ""}};
  books.journal = {
      {"Sale", " 3", "5", "03-01-1986", "101", "2010"},
      // A description of blanks and digits, and a side not on file.
      {"  12 34", " 3", "2", "03-02-1986", "999", "101"},
  };
  const Figures figures = figures_of(books);
  const ListingLines lines = activity_lines(
      figures, figures.activity(*figures.look_up("101")), Date{1986, 3, 7});

  ASSERT_EQ(lines.groups.size(), 5U);
  EXPECT_EQ(lines.groups[0].size(), 1U);
  EXPECT_NE(lines.groups[0][0].find("Opening balance"), std::string::npos);
  for (const std::size_t transaction : {1U, 2U}) {
    const LineGroup& group = lines.groups[transaction];
    ASSERT_EQ(group.size(), 2U);
    EXPECT_TRUE(group[0].starts_with(std::to_string(transaction)));
  }
  EXPECT_NE(lines.groups[2][0].find("  12 34"), std::string::npos);
  EXPECT_EQ(lines.groups[3], LineGroup{std::string(76, '-')});
  EXPECT_NE(lines.groups[4][0].find("Closing balance"), std::string::npos);

  const std::vector<std::string> body = lines.body();
  ASSERT_EQ(body.size(), 7U);
  EXPECT_EQ(body[1], lines.groups[1][0]);
  EXPECT_EQ(body[2], lines.groups[1][1]);
  EXPECT_EQ(body[6], lines.groups[4][0]);
}

// The trial balance is one line per group: nothing to keep together.
TEST(ListingLines, ATrialBalanceIsALineAGroup) {
  FiguresBooks books;
  books.accounts = {{"101", "CASH", "10.00", ""}, {"2010", "SALES", "", ""}};
  books.journal = {{"Sale", " 3", "5", "03-01-1986", "101", "2010"}};
  const Figures figures = figures_of(books);
  const ListingLines lines =
      trial_balance_lines(figures, figures.trial_balance(0), Date{1986, 3, 7});
  for (const LineGroup& group : lines.groups) EXPECT_EQ(group.size(), 1U);
  // Two accounts, opening equity, the rule and the totals.
  EXPECT_EQ(lines.groups.size(), 5U);
}

}  // namespace
}  // namespace tallix::testing
