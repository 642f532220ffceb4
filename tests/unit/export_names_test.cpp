#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "figures/export/names.hpp"
#include "support/colliding_charts.hpp"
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

// The brackets and the bar make blanks at the ends of a number or name visible in a failure
// message.
std::string chart_text(const FiguresBooks& books) {
  std::string text;
  for (const FigureAccount& account : books.accounts) {
    text += "[" + account.number + "|" + account.name + "] ";
  }
  return text;
}

// Each account of the chart its own name, in each style.
void expect_names_of_their_own(const FiguresBooks& books) {
  const Figures figures = figures_of(books);
  for (const NameStyle style : {NameStyle::kJournal, NameStyle::kBeancount}) {
    const std::vector<std::string> names = export_account_names(figures, style);
    ASSERT_EQ(names.size(), books.accounts.size());
    // A set drops duplicates, so it is smaller than the list as soon as two accounts share a name.
    const std::set<std::string> different(names.begin(), names.end());
    EXPECT_EQ(different.size(), names.size())
        << chart_text(books)
        << (style == NameStyle::kJournal ? "journal" : "beancount");
    for (const std::string& name : names) {
      // A colon parts the levels of a name, so one at the end would leave an empty level. Two
      // blanks in a row would end the account name early in a plain-text journal.
      EXPECT_NE(name.back(), ':') << name;
      EXPECT_EQ(name.find("  "), std::string::npos) << name;
    }
  }
}

TEST(ExportNames, TheCollisionsMetSoFarGiveNamesOfTheirOwn) {
  for (const FiguresBooks& books : known_colliding_charts()) {
    expect_names_of_their_own(books);
  }
  // An account keeps its plain name unless that name is given already.
  const std::vector<std::string> names = export_account_names(
      figures_of(known_colliding_charts()[0]), NameStyle::kJournal);
  EXPECT_EQ(names[0], "Assets:0101 X (record 4)");
  // Differs from the first name only by one more record marker: adding the marker once is not
  // enough when the result is already taken.
  EXPECT_EQ(names[1], "Assets:0101 X (record 4) (record 4)");
  EXPECT_EQ(names[2], "Income:2001 Sales");
  const std::vector<std::string> beancount = export_account_names(
      figures_of(known_colliding_charts()[1]), NameStyle::kBeancount);
  // -4001 lists first; beancount drops its sign.
  EXPECT_EQ(beancount[0], "Assets:Unclassified:4001-SPARE");
  // Without its sign -4001 reads like 4001, so the second account gets a suffix to stay apart.
  EXPECT_EQ(beancount[1], "Assets:Unclassified:4001-SPARE-R1");
}

// A damaged index that sends a thousand entries to one record: each gets a
// name of its own, the first ones as before, the rest with a count, never a
// name that grows with the entries before it.
TEST(ExportNames, ManyEntriesOfOneRecordGiveShortNamesOfTheirOwn) {
  FiguresBooks books;
  books.accounts = {{"101", "X", "1.001", ""}};
  for (int n = 0; n < 1000; ++n) {
    books.index.push_back(index_record("101", record_number_text(1)));
  }
  books.account_count = record_number_text(1000);
  for (const NameStyle style : {NameStyle::kJournal, NameStyle::kBeancount}) {
    const std::vector<std::string> names =
        export_account_names(figures_of(books), style);
    ASSERT_EQ(names.size(), 1000U);
    const std::set<std::string> different(names.begin(), names.end());
    EXPECT_EQ(different.size(), names.size());
    for (const std::string& name : names) EXPECT_LT(name.size(), 80U) << name;
    if (style == NameStyle::kJournal) {
      EXPECT_EQ(names[0], "Assets:0101 X");
      // The entries after the first reach no record: record 0.
      const std::string once = "Assets:0101 (record 0)";
      const std::string most = once + " (record 0) (record 0) (record 0)";
      EXPECT_EQ(names[1], once);
      EXPECT_EQ(names[2], once + " (record 0)");
      EXPECT_EQ(names[4], most);
      EXPECT_EQ(names[5], most + " 2");
      EXPECT_EQ(names[999], most + " 996");
    }
  }
}

TEST(ExportNames, GeneratedCollidingChartsGiveNamesOfTheirOwn) {
  for (const FiguresBooks& books : generated_colliding_charts(400, 17)) {
    expect_names_of_their_own(books);
  }
}

}  // namespace
}  // namespace tallix::testing
