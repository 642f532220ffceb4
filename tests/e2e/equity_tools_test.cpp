// The balance sheet's equity section against `hledger bse` on the export of
// the same books, account by account.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/files/posix_storage.hpp"
#include "figures/export/names.hpp"
#include "figures/statements/balance_sheet.hpp"
#include "support/equity_books.hpp"
#include "support/memory_storage.hpp"
#include "support/program_fixture.hpp"
#include "tallix-books/books_command.hpp"
#include "tool_output.hpp"

namespace tallix::testing {
namespace {

// Each section of hledger's bse CSV: its accounts with their figures, and
// the "Net:" line.
struct SectionsOfTool {
  // Keyed by section heading, then by full account name; the figures stay text, to compare
  // directly with what figures.money gives.
  std::map<std::string, std::map<std::string, std::string>> accounts;
  // In the order the sections are printed: the test reads assets, liabilities and equity at 0, 1
  // and 2.
  std::vector<std::string> totals;
  std::string net;
};

// Tells the rows apart by their first field once the Account heading row has passed; rows before
// it are dropped. After a row Equity, a row Equity:1950 Capital with an amount is filed under that
// section.
SectionsOfTool tool_sections(const std::string& csv) {
  SectionsOfTool read;
  std::string section;
  bool headed = false;
  for (const std::string& line : output_lines(csv)) {
    const std::vector<std::string> fields = csv_row_fields(line);
    if (fields.empty()) continue;
    const std::string& name = fields[0];
    if (!headed) {
      headed = name == "Account";
    } else if (name == "total") {
      read.totals.push_back(three_places(fields.size() > 1 ? fields[1] : ""));
    } else if (name == "Net:") {
      read.net = three_places(fields[1]);
    } else if (name.find(':') == std::string::npos && !name.empty()) {
      // A name without a colon is a section heading. The name total has no colon either, so it
      // must be tested for earlier.
      section = name;
    } else if (fields.size() > 1 && !fields[1].empty()) {
      read.accounts[section][name] = three_places(fields[1]);
    }
  }
  return read;
}

// The same books go into the folder, where the export turns them into a journal for hledger, and
// into memory, where our own figures are computed; both results are compared as text.
TEST(EquityTools, TheEquitySectionIsHledgersBse) {
  ASSERT_EQ(run_tool("command -v hledger >/dev/null").status, 0)
      << "hledger is missing: tools/ensure-deps --tests";
  for (const std::uint64_t seed : {2U, 5U}) {
    SCOPED_TRACE(seed);
    TempFolder folder;
    const FiguresBooks books = equity_books(seed);
    books.write_into(folder.path());
    MemoryStorage storage;
    books.put_into(storage);
    LoadResult loaded = load_books(storage);
    ASSERT_TRUE(loaded.books);
    const Figures figures(std::move(*loaded.books));
    // In the journal's style, so that they match the names hledger reads back.
    const std::vector<std::string> names =
        export_account_names(figures, NameStyle::kJournal);

    StringSink out;
    StringSink err;
    // Names resolve inside the temporary folder, and the date is fixed so that the run does not
    // depend on the day.
    BooksCommandWorld world{
        [&](const std::string& name) -> std::unique_ptr<Storage> {
          return std::make_unique<PosixStorage>(
              (folder.path() / name).string());
        },
        out, err, CalendarDate{2026, 12, 22}};
    ASSERT_EQ(
        run_books_command({"export", "hledger", "-o", "books.journal"}, world),
        BooksExit::kDone)
        << err.text();
    const std::string journal = (folder.path() / "books.journal").string();
    const std::vector<std::uint8_t> bytes =
        file_bytes(folder.path() / "books.journal");
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("account Equity:1950 Capital  ; type: E"),
              std::string::npos);
    EXPECT_NE(text.find("account Liabilities:1001 Loan  ; type: L"),
              std::string::npos);

    for (const int cycle : {0, 6}) {
      SCOPED_TRACE(cycle);
      const BalanceSheet ours =
          balance_sheet(figures, figures.trial_balance(cycle));
      // Later cycles are excluded rather than 1 to 6 selected, so an entry without a cycle tag
      // stays in. Cycle 0 sets no limit.
      const std::string query =
          cycle == 0 ? "" : " 'not:tag:cycle=^(7|8|9|10|11|12)$'";
      const SectionsOfTool theirs = tool_sections(
          run_tool("hledger -f '" + journal + "' bse -O csv" + query).text);
      std::map<std::string, std::string> equity;
      for (const BalanceSheetLine& line : ours.equity) {
        // hledger leaves accounts with a zero balance out of the report by default, and the two
        // maps must match exactly.
        if (line.balance.is_zero()) continue;
        equity[names[static_cast<std::size_t>(line.account)]] =
            figures.money(line.balance);
      }
      equity[std::string(opening_equity_name(NameStyle::kJournal))] =
          figures.money(ours.opening_equity);
      ASSERT_TRUE(theirs.accounts.contains("Equity"));
      EXPECT_EQ(theirs.accounts.at("Equity"), equity);
      ASSERT_EQ(theirs.totals.size(), 3U);
      EXPECT_EQ(theirs.totals[0], figures.money(ours.total_assets));
      EXPECT_EQ(theirs.totals[1], figures.money(ours.total_liabilities));
      EXPECT_EQ(theirs.totals[2],
                figures.money(ours.total_equity - ours.net_income));
      // bse does not close the year: what is left over is the net income.
      EXPECT_EQ(theirs.net, figures.money(ours.net_income));
      // Drawings are equity, on the debit side.
      bool drawings = false;
      for (const BalanceSheetLine& line : ours.equity) {
        drawings = drawings || (names[static_cast<std::size_t>(line.account)] ==
                                    "Equity:1960 Drawings" &&
                                line.balance.negative());
      }
      EXPECT_TRUE(drawings);
    }
  }
}

}  // namespace
}  // namespace tallix::testing
