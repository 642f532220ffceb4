/*
 * Builds the income statement and the budget report for cycles 1 to 12 and the balance sheet for
 * cycles 0 to 12, and tests the text of their figures against the column each is shown in. What is
 * found for an account goes by chart line into one of two lists, what is found for a total into a
 * collector that keeps one problem per name. Each place keeps its first finding, so the order of
 * the three passes and of the cycles within them decides which figure is reported.
 */
#include "figures/statements/statements_too_wide.hpp"

#include <array>
#include <map>

#include "figures/listings/figure_column.hpp"
#include "figures/statements/balance_sheet.hpp"
#include "figures/statements/budget_report.hpp"
#include "figures/statements/budget_report_lines.hpp"
#include "figures/statements/income_statement.hpp"

namespace tallix {

namespace {

// The first figure too wide for a column of the screen's width; empty when
// every one fits.
std::string first_too_wide(const Figures& figures,
                           std::initializer_list<Amount> amounts) {
  for (const Amount& amount : amounts) {
    std::string text = figures.money(amount);
    // The text is what is measured, not the amount, so all that money() writes, a sign included,
    // takes up room.
    if (!fits_column(text, kScreenFigureWidth)) return text;
  }
  return {};
}

// The first figure of a budget line (the cycle's four, then the year's) too
// wide for its column, as the check's sentence; empty when all fit.
std::string budget_line_too_wide(const BudgetLine& line, int places) {
  // Where figures of both are too wide, the cycle's is the one named, because it is tried first.
  for (const BudgetFigures* four : {&line.cycle, &line.year_to_date}) {
    const std::array<std::string, 4> texts = budget_figure_texts(*four, places);
    for (std::size_t column = 0; column < texts.size(); ++column) {
      // Texts and columns are paired by index alone, so budget_figure_texts has to give its four
      // in the order of kBudgetColumns.
      const BudgetColumn& room = kBudgetColumns[column];
      if (fits_column(texts[column], room.width())) continue;
      return "figure " + texts[column] + " is wider than the budget report's " +
             std::string(room.head) + " column of " +
             std::to_string(room.width()) + " (shown there as *)";
    }
  }
  return {};
}

// Keeps the first problem found for each name, in the order the names
// first came.
class TotalsFound {
 public:
  void add(const std::string& about, std::string problem) {
    if (problem.empty()) return;
    // emplace leaves an entry already there alone and says so, which drops the same name from a
    // later cycle. The problem is copied here because the list below still needs it.
    if (!first_.emplace(about, problem).second) return;
    order_.emplace_back(about, std::move(problem));
  }
  void add_figure(const std::string& about, const std::string& figure) {
    if (!figure.empty()) add(about, wider_than_the_screen(figure));
  }
  // Moves the list out, so it can be called only on a collector that is being given up, as the
  // std::move at its one call shows.
  std::vector<std::pair<std::string, std::string>> in_order() && {
    return std::move(order_);
  }

 private:
  std::map<std::string, std::string> first_;
  std::vector<std::pair<std::string, std::string>> order_;
};

// An empty text stands for no problem on both sides: a figure that fits leaves the place open for
// a later cycle's.
void keep_first(std::string& kept, std::string found) {
  if (kept.empty()) kept = std::move(found);
}

}  // namespace

std::string wider_than_the_screen(const std::string& figure) {
  return "figure " + figure + " is wider than the screen's column of " +
         std::to_string(kScreenFigureWidth) + " (shown there as *)";
}

StatementsTooWide statements_too_wide(const Figures& figures) {
  StatementsTooWide found;
  // Both lists get their full length now, filled with empty texts, because the passes below index
  // them by chart line and never add to them.
  found.screen_figure.resize(figures.accounts().size());
  found.budget_problem.resize(figures.accounts().size());
  TotalsFound totals;
  const auto account = [&](StatementAccount line) -> std::string& {
    return found.screen_figure[static_cast<std::size_t>(line)];
  };

  // Every cycle is looked at, not just the last: a year to date too wide in cycle 3 may fit again
  // once cycle 4 has taken some of it back.
  for (int cycle = 1; cycle <= 12; ++cycle) {
    const IncomeStatement statement = income_statement(figures, cycle);
    for (const auto* section : {&statement.income, &statement.expenses}) {
      for (const IncomeStatementLine& line : *section) {
        keep_first(account(line.account),
                   first_too_wide(figures, {line.figures.this_cycle,
                                            line.figures.year_to_date}));
      }
    }
    const auto both = [&](const CycleAndYear& two) {
      return first_too_wide(figures, {two.this_cycle, two.year_to_date});
    };
    totals.add_figure("Income statement TOTAL INCOME",
                      both(statement.total_income));
    totals.add_figure("Income statement TOTAL EXPENSES",
                      both(statement.total_expenses));
    totals.add_figure("Income statement NET INCOME",
                      both(statement.net_income));
  }

  // Cycle 0 asks for the trial balance of all cycles. Coming first, its figure is the one kept
  // when a later sheet has one too wide at the same place. An account's place is shared with the
  // income statement, whose finding would stand before either.
  for (int cycle = 0; cycle <= 12; ++cycle) {
    const BalanceSheet sheet =
        balance_sheet(figures, figures.trial_balance(cycle));
    for (const auto* section : {&sheet.assets, &sheet.liabilities}) {
      for (const BalanceSheetLine& line : *section) {
        keep_first(account(line.account),
                   first_too_wide(figures, {line.balance}));
      }
    }
    const auto one = [&](const Amount& amount) {
      return first_too_wide(figures, {amount});
    };
    totals.add_figure("Balance sheet TOTAL ASSETS", one(sheet.total_assets));
    totals.add_figure("Balance sheet TOTAL LIABILITIES",
                      one(sheet.total_liabilities));
    totals.add_figure("Balance sheet Net income", one(sheet.net_income));
    totals.add_figure("Balance sheet TOTAL EQUITY", one(sheet.total_equity));
    totals.add_figure("Balance sheet TOTAL LIABILITIES AND EQUITY",
                      one(sheet.total_liabilities_and_equity));
  }

  for (int cycle = 1; cycle <= 12; ++cycle) {
    const BudgetReport report = budget_report(figures, cycle);
    for (const auto* section : {&report.income, &report.expenses}) {
      for (const BudgetLine& line : *section) {
        keep_first(found.budget_problem[static_cast<std::size_t>(line.account)],
                   budget_line_too_wide(line, report.places));
      }
    }
    // add and not add_figure: budget_line_too_wide already gives a whole sentence, which
    // add_figure would wrap in a second one.
    totals.add("Budget report TOTAL INCOME",
               budget_line_too_wide(report.total_income, report.places));
    totals.add("Budget report TOTAL EXPENSES",
               budget_line_too_wide(report.total_expenses, report.places));
    totals.add("Budget report NET INCOME",
               budget_line_too_wide(report.net, report.places));
  }
  found.totals = std::move(totals).in_order();
  return found;
}

}  // namespace tallix
