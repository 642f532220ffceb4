/*
 * Tests the setting that turns part of the liability accounts into equity accounts, from its short
 * record up to the reports that use it. The first two tests work on the record alone: decoded,
 * encoded, and written to and read from a MemoryStorage. The later ones take whole books from
 * equity_books(4), load them through figures_of, and look at the balance sheet, the export names
 * and the lines of the check. There the same books are compared with the range present, cleared or
 * damaged, so a difference can come from the range alone.
 */
#include "books/equity_range.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "figures/checks/book_check.hpp"
#include "figures/export/names.hpp"
#include "figures/statements/balance_sheet.hpp"
#include "figures/statements/balance_sheet_lines.hpp"
#include "support/equity_books.hpp"
#include "support/figures_books.hpp"
#include "support/memory_storage.hpp"

namespace tallix::testing {
namespace {

TEST(EquityRange, TheRecordHoldsBlanksOrANumberOfTheLiabilityRange) {
  struct Case {
    std::string record;
    // Two layers: the outer optional says whether the record decodes at all, the inner one whether
    // it names a first account. Five blanks therefore expect a present outer value around an empty
    // inner one, which is a valid range without equity accounts and not a damaged one.
    std::optional<std::optional<int>> first;  // none: damaged
  };
  const Case cases[] = {
      {" 1900", std::optional<int>(1900)},
      {"1001 ", std::optional<int>(1001)},
      {" 2000", std::optional<int>(2000)},
      {"     ", std::optional<int>()},
      {" 1000", std::nullopt},  // an asset
      {" 2001", std::nullopt},  // income
      {" 19.5", std::nullopt},  // no whole number
      {"-1900", std::nullopt},
      {"19x0 ", std::nullopt},
      {" 190", std::nullopt},  // short of the record
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + c.record + "\"");
    const std::optional<EquityRange> range = decode_equity_range(c.record);
    ASSERT_EQ(range.has_value(), c.first.has_value());
    if (range) {
      EXPECT_EQ(range->first_account, *c.first);
    }
  }
  // The way back: what is encoded must decode to the same first account, the absent one included,
  // and fill the five characters a record needs.
  for (const std::optional<int> first :
       {std::optional<int>(), std::optional<int>(1001),
        std::optional<int>(1950)}) {
    const std::string record = encode_equity_range(EquityRange{first});
    EXPECT_EQ(record.size(), 5U);
    EXPECT_EQ(decode_equity_range(record)->first_account, first);
  }
  // Both ends belong to the range: from 1900 it holds 1900 and 2000, but neither 1899 nor 2001. A
  // range without a first account holds nothing.
  const EquityRange range{1900};
  EXPECT_FALSE(range.holds(1899));
  EXPECT_TRUE(range.holds(1900));
  EXPECT_TRUE(range.holds(2000));
  EXPECT_FALSE(range.holds(2001));
  EXPECT_FALSE(EquityRange{}.holds(1900));
}

TEST(EquityRange, WrittenOnTheDataDriveAndReadBack) {
  MemoryStorage storage;
  // Nothing is stored yet, and that reads as a range without a first account, not as damage.
  // Writing an empty range later gives the same answer again.
  EXPECT_EQ(read_equity_range(storage, "  ")->first_account, std::nullopt);
  write_equity_range(storage, "  ", EquityRange{1950});
  EXPECT_EQ(read_equity_range(storage, "  ")->first_account, 1950);
  write_equity_range(storage, "  ", EquityRange{});
  EXPECT_EQ(read_equity_range(storage, "  ")->first_account, std::nullopt);
  // Put in place directly, past the writer, to tie the blank drive to the file EQUITY.dat. The
  // number 3000 lies outside 1001 to 2000, so the second record reads as no range at all.
  storage.put("EQUITY.dat", bytes_of(" 1500"));
  EXPECT_EQ(read_equity_range(storage, "  ")->first_account, 1500);
  storage.put("EQUITY.dat", bytes_of(" 3000"));
  EXPECT_FALSE(read_equity_range(storage, "  ").has_value());
}

Figures figures_of(const FiguresBooks& books) {
  MemoryStorage storage;
  books.put_into(storage);
  LoadResult loaded = load_books(storage);
  EXPECT_TRUE(loaded.books.has_value());
  return Figures(std::move(*loaded.books));
}

// The account numbers of the lines, in the order of the lines. Each line holds an index into
// figures.accounts(), so the figures passed must be the ones the sheet was made from.
std::vector<std::string> numbers_of(
    const Figures& figures, const std::vector<BalanceSheetLine>& lines) {
  std::vector<std::string> numbers;
  for (const BalanceSheetLine& line : lines) {
    numbers.emplace_back(listed_number(
        figures.accounts()[static_cast<std::size_t>(line.account)]));
  }
  return numbers;
}

TEST(EquityRange, TheBalanceSheetListsTheEquityAccountsAsEquity) {
  FiguresBooks books = equity_books(4);
  const Figures with_range = figures_of(books);
  books.equity_range.clear();
  const Figures without = figures_of(books);
  const BalanceSheet equity =
      balance_sheet(with_range, with_range.trial_balance(0));
  const BalanceSheet today = balance_sheet(without, without.trial_balance(0));

  EXPECT_EQ(numbers_of(with_range, equity.equity),
            (std::vector<std::string>{"1900", "1950", "1960"}));
  EXPECT_EQ(numbers_of(with_range, equity.liabilities),
            (std::vector<std::string>{"1001", "1002"}));
  EXPECT_TRUE(today.equity.empty());
  // The accounts move between sections; the totals that matter stay.
  EXPECT_EQ(equity.total_liabilities + equity.equity_accounts_total,
            today.total_liabilities);
  EXPECT_EQ(equity.total_liabilities_and_equity,
            today.total_liabilities_and_equity);
  EXPECT_EQ(equity.total_liabilities_and_equity, equity.total_assets);
  // Total equity has three parts: the accounts of the range, the opening balance equity and the
  // net income.
  EXPECT_EQ(equity.total_equity, equity.equity_accounts_total +
                                     equity.opening_equity + equity.net_income);
  // The trial balance counts them as before.
  EXPECT_EQ(with_range.trial_balance(0).debit_total,
            without.trial_balance(0).debit_total);

  // On the listing, before the equity lines that are no account.
  const std::vector<std::string> body =
      balance_sheet_lines(with_range, equity, CalendarDate{2026, 12, 31})
          .body();
  // Position of the first body line with the given start, for comparing the order of lines. A
  // start that no line has gives the size of the body.
  const auto at = [&](std::string_view start) {
    return std::find_if(body.begin(), body.end(),
                        [&](const std::string& line) {
                          return line.starts_with(start);
                        }) -
           body.begin();
  };
  EXPECT_LT(at("EQUITY"), at("1900  Retained earn"));
  EXPECT_LT(at("1960  Drawings"), at("      Opening balance equity"));
  EXPECT_LT(at("      TOTAL LIABILITIES"), at("EQUITY"));
}

TEST(EquityRange, TheExportsNameTheEquityAccountsEquity) {
  const Figures figures = figures_of(equity_books(4));
  const std::vector<std::string> journal =
      export_account_names(figures, NameStyle::kJournal);
  const std::vector<std::string> beancount =
      export_account_names(figures, NameStyle::kBeancount);
  std::vector<std::string> equity;
  // Both styles name the accounts in the same order, so one index pairs the two names of an
  // account.
  for (std::size_t line = 0; line < journal.size(); ++line) {
    if (journal[line].starts_with("Equity:")) {
      equity.push_back(journal[line] + " / " + beancount[line]);
    }
  }
  EXPECT_EQ(equity, (std::vector<std::string>{
                        "Equity:1900 Retained earn / Equity:1900-Retained-earn",
                        "Equity:1950 Capital / Equity:1950-Capital",
                        "Equity:1960 Drawings / Equity:1960-Drawings"}));
}

TEST(EquityRange, TheCheckNamesADamagedRange) {
  FiguresBooks books = equity_books(4);
  // These books have problems of their own (deleted accounts in use): the
  // damaged range adds one line.
  const std::vector<std::string> sound = check_books(figures_of(books));
  // Five characters and a whole number, but below 1001, so the record does not decode.
  books.equity_range = " 0500";
  const Figures damaged = figures_of(books);
  std::vector<std::string> lines = check_books(damaged);
  // Takes out each line the undamaged books give as well; what is left was added by the damage.
  std::erase_if(lines, [&](const std::string& line) {
    return std::find(sound.begin(), sound.end(), line) != sound.end();
  });
  ASSERT_EQ(lines.size(), 1U);
  EXPECT_NE(lines[0].find("EQUITY.dat"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("1001 to 2000"), std::string::npos) << lines[0];
  // The figures then know no equity accounts.
  EXPECT_TRUE(balance_sheet(damaged, damaged.trial_balance(0)).equity.empty());
}

}  // namespace
}  // namespace tallix::testing
