// The statements against hledger on the export of the same books: the
// income statement against `hledger is`, the balance sheet against
// `hledger bs`, the budget report against `hledger bal --budget -M`.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "common/files/posix_storage.hpp"
#include "figures/export/names.hpp"
#include "figures/statements/balance_sheet.hpp"
#include "figures/statements/budget_report.hpp"
#include "figures/statements/income_statement.hpp"
#include "programs/closed_statement_books.hpp"
#include "support/statement_books.hpp"
#include "tallix-books/books_command.hpp"
#include "tool_output.hpp"

namespace tallix::testing {
namespace {

using Figures3 = std::map<std::string, std::string>;

// The query that keeps cycles 1 to N (every transaction for N = 12): the
// openings carry no cycle and stay in.
std::string through_cycle_query(int cycle) {
  // Cycle 0 stands for the whole year, as 12 does. Without this return, 0 would exclude all twelve
  // cycles and leave just the openings, and 12 would build a pattern around an empty list.
  if (cycle == 0 || cycle == 12) return "";
  std::string excluded;
  for (int later = cycle + 1; later <= 12; ++later) {
    if (!excluded.empty()) excluded += '|';
    excluded += std::to_string(later);
  }
  // The leading blank lets callers append this straight to a command, and the single quotes keep
  // the shell from acting on the bars, brackets and dollar sign. Cycle 10 gives
  // 'not:tag:cycle=^(11|12)$'; the anchors make the whole tag value match, so excluding 2 does not
  // also exclude 12.
  return " 'not:tag:cycle=^(" + excluded + ")$'";
}

// A statement of hledger's read from its CSV: each section's accounts with
// their figures, the section totals in order, and the "Net:" line.
struct ToolStatement {
  // Kept in the order of the CSV, so the tests pick a section, and its total, by index.
  std::vector<Figures3> sections;
  std::vector<std::string> totals;
  std::string net;
};

// Reads the rows in one pass: a heading opens a section, account rows fill it and "total" closes
// it. An account is told from a heading by the colon in its full name, so a top-level account
// without a colon would not be recorded.
ToolStatement tool_statement(const std::string& csv) {
  ToolStatement statement;
  bool in_section = false;
  bool headed = false;  // past the title and the column heads
  for (const std::string& line : output_lines(csv)) {
    const std::vector<std::string> fields = csv_row_fields(line);
    if (fields.empty()) continue;
    const std::string& name = fields[0];
    if (!headed) {
      headed = name == "Account";
    } else if (name == "total") {
      // A total row with no figure column hands on an empty text, so that fields[1] is not read
      // past the end.
      statement.totals.push_back(
          three_places(fields.size() > 1 ? fields[1] : ""));
      in_section = false;
    } else if (name == "Net:") {
      statement.net = three_places(fields[1]);
    } else if (fields.size() == 1 || fields[1].empty()) {
      // A section's heading ("Revenues", "Assets", ...).
      if (name.find(':') == std::string::npos && !name.empty()) {
        // From here on back() is the section being filled. in_section is set nowhere else, so an
        // account row is stored only once a section exists.
        statement.sections.emplace_back();
        in_section = true;
      }
    } else if (in_section && name.find(':') != std::string::npos) {
      statement.sections.back()[name] = three_places(fields[1]);
    }
  }
  return statement;
}

// The parameter is the seed the books are made from. SetUp puts the same books in two places: a
// folder, exported to a journal for hledger to read, and a memory storage, from which our own
// figures are loaded. A test then compares two independent calculations on one set of data.
class StatementTools : public ::testing::TestWithParam<std::uint64_t> {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so a missing tool shows up as
    // this message and not as a row of wrong figures.
    ASSERT_EQ(run_tool("command -v hledger >/dev/null").status, 0)
        << "hledger is missing: tools/ensure-deps --tests";
    const FiguresBooks books = statement_books(GetParam());
    books.write_into(folder_.path());
    MemoryStorage storage;
    books.put_into(storage);
    LoadResult loaded = load_books(storage);
    ASSERT_TRUE(loaded.books);
    figures_.emplace(std::move(*loaded.books));
    // Figures are compared as texts, so "5.00" and "5.000" would differ; the books must have the
    // three places that the hledger side is brought to.
    ASSERT_EQ(figures_->places(), 3);
    // These names are the keys our lines are matched by, so they must be in the style the journal
    // export uses.
    names_ = export_account_names(*figures_, NameStyle::kJournal);

    StringSink out;
    StringSink err;
    BooksCommandWorld world{
        [this](const std::string& name) -> std::unique_ptr<Storage> {
          return std::make_unique<PosixStorage>(
              (folder_.path() / name).string());
        },
        out, err, CalendarDate{2026, 12, 22}};
    // The budget goes into the journal too, as the budget test asks hledger for it. The file name
    // must stay the one that hledger() opens.
    ASSERT_EQ(
        run_books_command(
            {"export", "hledger", "--budget", "-o", "books.journal"}, world),
        BooksExit::kDone)
        << err.text();
    // The strict check stops here on a journal hledger objects to, before any figure is compared.
    const ToolOutput check = hledger("check -s");
    ASSERT_EQ(check.status, 0) << check.text;
  }

  // The arguments reach the shell as they are, so a query holding blanks or special characters
  // must bring its own quotes.
  ToolOutput hledger(const std::string& arguments) const {
    return run_tool("hledger -f '" + (folder_ / "books.journal").string() +
                    "' " + arguments);
  }

  // The account's enum value is its index in names_, so the names must stay in the order of
  // StatementAccount.
  std::string name_of(StatementAccount line) const {
    return names_[static_cast<std::size_t>(line)];
  }

  TempFolder folder_;
  std::optional<Figures> figures_;
  std::vector<std::string> names_;
};

// Our lines with a figure not zero, by their names in the export.
template <typename Line, typename Pick>
Figures3 shown(const StatementTools& test, const Figures& figures,
               const std::vector<Line>& lines, Pick pick,
               const std::vector<std::string>& names) {
  (void)test;
  Figures3 out;
  for (const Line& line : lines) {
    const Amount amount = pick(line);
    // hledger leaves accounts with a zero balance out of its reports by default; keeping ours
    // would make the maps differ.
    if (amount.is_zero()) continue;
    out[names[static_cast<std::size_t>(line.account)]] = figures.money(amount);
  }
  return out;
}

TEST_P(StatementTools, TheIncomeStatementIsHledgersIs) {
  // The first cycle, one within the year, and the last, where the year-to-date query is empty.
  for (const int cycle : {1, 4, 12}) {
    SCOPED_TRACE("cycle " + std::to_string(cycle));
    const IncomeStatement ours = income_statement(*figures_, cycle);
    // The anchors matter for cycle 1, which would otherwise take in 10, 11 and 12 as well.
    const ToolStatement this_cycle = tool_statement(
        hledger("is -O csv 'tag:cycle=^" + std::to_string(cycle) + "$'").text);
    const ToolStatement year =
        tool_statement(hledger("is -O csv" + through_cycle_query(cycle)).text);
    // Checked before the indexing below, which would read past the end if a section were absent.
    for (const ToolStatement* theirs : {&this_cycle, &year}) {
      ASSERT_EQ(theirs->sections.size(), 2U);
      ASSERT_EQ(theirs->totals.size(), 2U);
    }
    const auto this_of = [](const IncomeStatementLine& line) {
      return line.figures.this_cycle;
    };
    const auto year_of = [](const IncomeStatementLine& line) {
      return line.figures.year_to_date;
    };
    // Section 0 is income and section 1 expenses. Comparing whole maps also catches an account
    // that only one side shows.
    EXPECT_EQ(this_cycle.sections[0],
              shown(*this, *figures_, ours.income, this_of, names_));
    EXPECT_EQ(this_cycle.sections[1],
              shown(*this, *figures_, ours.expenses, this_of, names_));
    EXPECT_EQ(year.sections[0],
              shown(*this, *figures_, ours.income, year_of, names_));
    EXPECT_EQ(year.sections[1],
              shown(*this, *figures_, ours.expenses, year_of, names_));
    EXPECT_EQ(this_cycle.totals,
              (std::vector<std::string>{
                  figures_->money(ours.total_income.this_cycle),
                  figures_->money(ours.total_expenses.this_cycle)}));
    EXPECT_EQ(this_cycle.net, figures_->money(ours.net_income.this_cycle));
    EXPECT_EQ(year.totals,
              (std::vector<std::string>{
                  figures_->money(ours.total_income.year_to_date),
                  figures_->money(ours.total_expenses.year_to_date)}));
    EXPECT_EQ(year.net, figures_->money(ours.net_income.year_to_date));
  }
}

TEST_P(StatementTools, TheBalanceSheetsTotalsAreHledgersBs) {
  // Cycle 0 asks for the trial balance of the whole books, which is set against hledger's report
  // without a cycle query.
  for (const int cycle : {1, 4, 0}) {
    SCOPED_TRACE("cycle " + std::to_string(cycle));
    const BalanceSheet ours =
        balance_sheet(*figures_, figures_->trial_balance(cycle));
    const ToolStatement theirs =
        tool_statement(hledger("bs -O csv" + through_cycle_query(cycle)).text);
    ASSERT_EQ(theirs.totals.size(), 2U);
    EXPECT_EQ(theirs.totals[0], figures_->money(ours.total_assets));
    EXPECT_EQ(theirs.totals[1], figures_->money(ours.total_liabilities));
    // The net line of `hledger bs` is assets less liabilities, which is what our equity has to
    // come to.
    EXPECT_EQ(theirs.net, figures_->money(ours.total_equity));
    EXPECT_EQ(ours.total_liabilities_and_equity, ours.total_assets);
  }
}

// hledger's figures of each account by month ("2026-03"), from the CSV of
// `bal -M` (the actual figures) or `bal --budget -M` (the budget columns).
std::map<std::string, Figures3> by_month(const std::string& csv,
                                         bool budget_columns) {
  std::map<std::string, Figures3> figures;
  std::vector<std::string> months;
  for (const std::string& line : output_lines(csv)) {
    const std::vector<std::string> fields = csv_row_fields(line);
    if (fields.size() < 2) continue;
    if (fields[0] == "Account" || fields[0] == "account") {
      months = fields;
      continue;
    }
    // A figure's month is found by its position in the heading row, so both rows limit the index.
    for (std::size_t at = 1; at < fields.size() && at < months.size(); ++at) {
      const bool budget_column = months[at] == "budget";
      if (budget_columns != budget_column) continue;
      // With --budget each month's column is followed by one headed just "budget", so the month is
      // one to the left. In Account, 2026-01, budget, 2026-02, budget, column 4 belongs to
      // months[3], 2026-02.
      const std::string& month = budget_columns ? months[at - 1] : months[at];
      figures[fields[0]][month] = three_places(fields[at]);
    }
  }
  return figures;
}

std::string month_text(int cycle) {
  return std::string("2026-") + (cycle < 10 ? "0" : "") + std::to_string(cycle);
}

TEST_P(StatementTools, TheBudgetReportIsHledgersBudget) {
  // The openings are balances brought in, not activity of a month, and would otherwise be added to
  // the actual figures.
  const std::string no_openings = " 'not:desc:^Opening balances$'";
  const std::map<std::string, Figures3> actual =
      by_month(hledger("bal -M -O csv" + no_openings).text, false);
  const std::map<std::string, Figures3> budget =
      by_month(hledger("bal --budget -M -O csv" + no_openings).text, true);
  // An account or month that hledger does not list counts as zero, written with three places to
  // equal our text for zero.
  const auto figure = [](const std::map<std::string, Figures3>& of,
                         const std::string& account, const std::string& month) {
    const auto found = of.find(account);
    if (found == of.end()) return std::string("0.000");
    const auto in_month = found->second.find(month);
    return in_month == found->second.end() ? std::string("0.000")
                                           : in_month->second;
  };
  // "$629.990 [457% of $138.000]": the percent of each budgeted account.
  const std::regex percent_cell(R"(^ (\S.*\S)\s+\|\|.*\[\s*(-?\d+)% of)");
  int compared = 0;
  for (int cycle = 1; cycle <= 12; ++cycle) {
    SCOPED_TRACE("cycle " + std::to_string(cycle));
    const std::string month = month_text(cycle);
    std::map<std::string, long long> percents;
    // Percentages are read from the text report, asked for one month at a time so that a row has a
    // single budget cell.
    for (const std::string& line : output_lines(
             hledger("bal --budget" + no_openings + " -p " + month).text)) {
      std::smatch match;
      if (std::regex_search(line, match, percent_cell)) {
        percents[match[1]] = std::stoll(match[2]);
      }
    }
    const BudgetReport report = budget_report(*figures_, cycle);
    for (const std::vector<BudgetLine>* section :
         {&report.income, &report.expenses}) {
      const bool income = section == &report.income;
      for (const BudgetLine& line : *section) {
        const std::string name = name_of(line.account);
        // hledger's signs: income negative.
        const Amount actual_signed =
            income ? -line.cycle.actual : line.cycle.actual;
        const Amount budget_signed =
            income ? -line.cycle.budget : line.cycle.budget;
        EXPECT_EQ(figure(actual, name, month), figures_->money(actual_signed))
            << name;
        EXPECT_EQ(figure(budget, name, month),
                  budget_signed.text(report.places))
            << name;
        // Lines without a percentage are still compared by their figures above, but no cell is
        // looked for.
        if (line.cycle.percent) {
          const auto found = percents.find(name);
          ASSERT_NE(found, percents.end()) << name;
          EXPECT_EQ(found->second, *line.cycle.percent) << name;
        }
        ++compared;
      }
    }
  }
  // Guards against passing on empty reports: more than 48 lines, over four a cycle on average,
  // must have been compared.
  EXPECT_GT(compared, 12 * 4);
}

// The figure of a line of our balance sheet's CSV: an account's by its
// number, a total's by its name.
std::string sheet_figure(const std::vector<std::vector<std::string>>& rows,
                         const std::string& account, const std::string& name) {
  const std::optional<std::size_t> at = sheet_row(rows, account, name);
  if (at) return rows[*at][3];
  // Does not stop the test: the empty text returned makes the caller's comparison fail too, and
  // the remaining lines are still checked.
  ADD_FAILURE() << "no line " << account << " " << name;
  return "";
}

// After a year-end close, the new year's balance sheet before any
// transaction against `hledger bs` and `hledger is` on the export of the
// closed year: the same assets and liabilities, the year's net income
// moved into the retained earnings account.
TEST(YearEndStatementTools,
     TheNewYearsBalanceSheetIsHledgersBsOfTheClosedYear) {
  ASSERT_EQ(run_tool("command -v hledger >/dev/null").status, 0)
      << "hledger is missing: tools/ensure-deps --tests";
  for (const std::uint64_t seed : {1U, 2U}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    TempFolder folder;
    close_statement_year(folder.path(), seed);
    // The closed year is in this subfolder, while the folder itself now holds the new year. The
    // export below reads the first, balance_sheet_rows the second.
    ASSERT_TRUE(std::filesystem::exists(folder / "YEAR-2026"));

    StringSink out;
    StringSink err;
    BooksCommandWorld world{
        [&](const std::string& name) -> std::unique_ptr<Storage> {
          return std::make_unique<PosixStorage>(
              (folder / "YEAR-2026" / name).string());
        },
        out, err, CalendarDate{2027, 1, 4}};
    // Without -o the journal comes out through the sink, and the test writes it to a file for
    // hledger.
    ASSERT_EQ(run_books_command({"export", "hledger"}, world), BooksExit::kDone)
        << err.text();
    const std::filesystem::path journal = folder / "closed.journal";
    write_file(journal, bytes_of(out.text()));
    const auto hledger = [&](const std::string& arguments) {
      return run_tool("hledger -f '" + journal.string() + "' " + arguments);
    };
    const ToolStatement sheet = tool_statement(hledger("bs -O csv").text);
    const ToolStatement income = tool_statement(hledger("is -O csv").text);
    ASSERT_EQ(sheet.totals.size(), 2U);
    ASSERT_EQ(sheet.sections.size(), 2U);
    const Amount net_income = amount_of(income.net);
    // With a net income of zero, the sums below could not tell whether the close had moved it.
    ASSERT_FALSE(net_income.is_zero());
    std::string retained;
    // Retained earnings is looked for in the liabilities section, by the account number within its
    // exported name.
    for (const auto& [name, figure] : sheet.sections[1]) {
      if (name.find("1900") != std::string::npos) retained = figure;
    }
    ASSERT_FALSE(retained.empty());

    const std::vector<std::vector<std::string>> ours =
        balance_sheet_rows(folder.path());
    EXPECT_EQ(sheet_figure(ours, "", "TOTAL ASSETS"), sheet.totals[0]);
    // Assets stay as they were, so what the liabilities gain, equity loses. With liabilities of
    // 100, equity of 50 and a net income of 20, the new year opens with 120 and 30; a loss moves
    // both the other way.
    EXPECT_EQ(sheet_figure(ours, "", "TOTAL LIABILITIES"),
              (amount_of(sheet.totals[1]) + net_income).text(3));
    EXPECT_EQ(sheet_figure(ours, "1900", ""),
              (amount_of(retained) + net_income).text(3));
    EXPECT_EQ(sheet_figure(ours, "", "Net income"), "0.000");
    EXPECT_EQ(sheet_figure(ours, "", "TOTAL EQUITY"),
              (amount_of(sheet.net) - net_income).text(3));
    EXPECT_EQ(sheet_figure(ours, "", "TOTAL LIABILITIES AND EQUITY"),
              sheet.totals[0]);
  }
}

// Seed 1 ends the year with a loss, seed 2 with a profit.
INSTANTIATE_TEST_SUITE_P(ProfitAndLoss, StatementTools,
                         ::testing::Values(1U, 2U));

}  // namespace
}  // namespace tallix::testing
