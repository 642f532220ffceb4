// The twelve months against hledger on the export of the same books: each
// income and expense account's twelve cycles against `hledger is -M -p
// 2026` (the books' dates lie in their cycle's month), and the totals and
// the net income month by month.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/files/posix_storage.hpp"
#include "figures/export/names.hpp"
#include "figures/statements/twelve_months.hpp"
#include "support/statement_books.hpp"
#include "tallix-books/books_command.hpp"
#include "tool_output.hpp"

namespace tallix::testing {
namespace {

using Months = std::vector<std::string>;  // twelve figures, three places

// hledger's monthly income statement read from its CSV: each account's
// months, the two sections' totals and the net.
struct ToolMonths {
  // Keyed by hledger's full account name. The comparison at the end is map against map, so an
  // account found on one side alone fails it just as a wrong figure does.
  std::map<std::string, Months> accounts;
  std::vector<Months> totals;
  Months net;
};

// Reads the CSV in two stages: rows are skipped until the one whose first field is "Account", then
// a row is sorted by its first field. A name with a colon is an account, "total" ends a section,
// "Net:" is the bottom line, and other rows, such as section headings, fall through.
ToolMonths tool_months(const std::string& csv) {
  ToolMonths read;
  bool headed = false;
  for (const std::string& line : output_lines(csv)) {
    const std::vector<std::string> fields = csv_row_fields(line);
    if (fields.empty()) continue;
    if (!headed) {
      headed = fields[0] == "Account";
      if (headed) {
        EXPECT_EQ(fields.size(), 13U) << line;
      }
      continue;
    }
    // The loop below reads fields 1 to 12, so a shorter row must be dropped before it.
    if (fields.size() < 13) continue;
    Months months;
    for (std::size_t at = 1; at <= 12; ++at) {
      // Brings hledger's figure to the three places that the books' own figures are compared in,
      // as the match is on text.
      months.push_back(three_places(fields[at]));
    }
    if (fields[0] == "total") {
      // The section rows carry no name of their own, so their order is what tells them apart: the
      // test takes the first as income and the second as expenses.
      read.totals.push_back(months);
    } else if (fields[0] == "Net:") {
      read.net = months;
    } else if (fields[0].find(':') != std::string::npos) {
      read.accounts[fields[0]] = months;
    }
  }
  return read;
}

class OwnerMonthsTools : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(OwnerMonthsTools, TheTwelveMonthsAreHledgersMonthlyIncomeStatement) {
  ASSERT_EQ(run_tool("command -v hledger >/dev/null").status, 0)
      << "hledger is missing: tools/ensure-deps --tests";
  TempFolder folder;
  const FiguresBooks books = statement_books(GetParam());
  // The same generated books go to disk for the export and into memory for the figures, so both
  // sides start from equal data.
  books.write_into(folder.path());
  MemoryStorage storage;
  books.put_into(storage);
  LoadResult loaded = load_books(storage);
  ASSERT_TRUE(loaded.books);
  const Figures figures(std::move(*loaded.books));
  const std::vector<std::string> names =
      export_account_names(figures, NameStyle::kJournal);

  StringSink out;
  StringSink err;
  BooksCommandWorld world{
      [&](const std::string& name) -> std::unique_ptr<Storage> {
        return std::make_unique<PosixStorage>((folder.path() / name).string());
      },
      out, err, CalendarDate{2026, 12, 22}};
  ASSERT_EQ(
      run_books_command({"export", "hledger", "-o", "books.journal"}, world),
      BooksExit::kDone)
      << err.text();
  const ToolOutput is =
      run_tool("hledger -f '" + (folder.path() / "books.journal").string() +
               "' is -M -p 2026 -O csv");
  ASSERT_EQ(is.status, 0) << is.text;
  const ToolMonths theirs = tool_months(is.text);

  const TwelveMonths ours = twelve_months(figures);
  const auto months_of = [&](const MonthFigures& row) {
    Months months;
    for (const Amount& month : row.months)
      months.push_back(figures.money(month));
    return months;
  };
  std::map<std::string, Months> shown;
  for (const auto* section : {&ours.income, &ours.expenses}) {
    for (const TwelveMonthsLine& line : *section) {
      // hledger's report leaves out accounts with nothing but zeros, so they are left out of ours
      // too; otherwise the two maps would differ in their keys.
      if (line.figures.is_zero()) continue;
      shown[names[static_cast<std::size_t>(line.account)]] =
          months_of(line.figures);
    }
  }
  EXPECT_EQ(theirs.accounts, shown);
  // Stops the test here if a section is missing, since both totals are indexed below.
  ASSERT_EQ(theirs.totals.size(), 2U);
  EXPECT_EQ(theirs.totals[0], months_of(ours.total_income));
  EXPECT_EQ(theirs.totals[1], months_of(ours.total_expenses));
  EXPECT_EQ(theirs.net, months_of(ours.net_income));
}

INSTANTIATE_TEST_SUITE_P(Seeds, OwnerMonthsTools, ::testing::Values(1, 2, 5));

}  // namespace
}  // namespace tallix::testing
