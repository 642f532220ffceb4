// The balance sheet across a year-end close: the new year's books, before
// any transaction, show the closed year's balance sheet with the year's net
// income moved into the retained earnings account.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "programs/closed_statement_books.hpp"

namespace tallix::testing {
namespace {

using Rows = std::vector<std::vector<std::string>>;

TEST(YearEndStatements,
     TheNewYearsBalanceSheetIsTheClosedYearsWithTheNetIncomeRetained) {
  // Seed 1 ends the year with a loss, seed 2 with a profit.
  for (const std::uint64_t seed : {1U, 2U}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    TempFolder folder;
    close_statement_year(folder.path(), seed);
    ASSERT_TRUE(std::filesystem::exists(folder / "YEAR-2026"));
    ASSERT_FALSE(std::filesystem::exists(folder / "CLOSING"));

    const Rows closed = balance_sheet_rows(folder / "YEAR-2026");
    const std::optional<std::size_t> net_row =
        sheet_row(closed, "", "Net income");
    ASSERT_TRUE(net_row.has_value());
    const Amount net_income = amount_of(closed[*net_row][3]);
    ASSERT_FALSE(net_income.is_zero());
    ASSERT_EQ(net_income.negative(), seed == 1);

    Rows expected = closed;
    const auto add = [&](const std::string& account, const std::string& name,
                         const Amount& amount) {
      const std::optional<std::size_t> at = sheet_row(expected, account, name);
      ASSERT_TRUE(at.has_value()) << account << name;
      std::string& figure = expected[*at][3];
      figure = (amount_of(figure) + amount).text(3);
    };
    add("1900", "", net_income);
    add("", "TOTAL LIABILITIES", net_income);
    add("", "Net income", -net_income);
    add("", "TOTAL EQUITY", -net_income);
    EXPECT_EQ(balance_sheet_rows(folder.path()), expected);
  }
}

}  // namespace
}  // namespace tallix::testing
