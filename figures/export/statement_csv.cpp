#include "figures/export/statement_csv.hpp"

#include <string>
#include <vector>

#include "figures/export/csv_row.hpp"
#include "figures/export/names.hpp"

namespace tallix {

namespace {

std::string number_field(const ChartAccount& account) {
  return field_utf8(account.record_number != 0 ? account.account.number()
                                               : account.index_number);
}

const ChartAccount& chart_line(const Figures& figures, StatementAccount line) {
  return figures.accounts()[static_cast<std::size_t>(line)];
}

std::string percent_field(const std::optional<Percent>& percent) {
  return percent ? percent->text() : std::string();
}

}  // namespace

void write_income_statement_csv(const Figures& figures,
                                const IncomeStatement& statement,
                                TextSink& sink) {
  csv_row(sink, {"account", "name", "section", "this_cycle", "year_to_date"});
  const auto section = [&](const char* name,
                           const std::vector<IncomeStatementLine>& lines) {
    for (const IncomeStatementLine& line : lines) {
      const ChartAccount& account = chart_line(figures, line.account);
      csv_row(sink, {number_field(account), field_utf8(account.account.name()),
                     name, figures.money(line.figures.this_cycle),
                     figures.money(line.figures.year_to_date)});
    }
  };
  const auto total = [&](const char* name, const CycleAndYear& two) {
    csv_row(sink, {"", name, "total", figures.money(two.this_cycle),
                   figures.money(two.year_to_date)});
  };
  section("income", statement.income);
  total("TOTAL INCOME", statement.total_income);
  section("expenses", statement.expenses);
  total("TOTAL EXPENSES", statement.total_expenses);
  total("NET INCOME", statement.net_income);
}

void write_balance_sheet_csv(const Figures& figures, const BalanceSheet& sheet,
                             TextSink& sink) {
  csv_row(sink, {"account", "name", "section", "balance"});
  const auto section = [&](const char* name,
                           const std::vector<BalanceSheetLine>& lines) {
    for (const BalanceSheetLine& line : lines) {
      const ChartAccount& account = chart_line(figures, line.account);
      csv_row(sink, {number_field(account), field_utf8(account.account.name()),
                     name, figures.money(line.balance)});
    }
  };
  const auto named = [&](std::string_view name, const char* section_name,
                         const Amount& amount) {
    csv_row(sink, {"", std::string(name), section_name, figures.money(amount)});
  };
  section("assets", sheet.assets);
  named("TOTAL ASSETS", "total", sheet.total_assets);
  section("liabilities", sheet.liabilities);
  named("TOTAL LIABILITIES", "total", sheet.total_liabilities);
  named(kOpeningEquityLine, "equity", sheet.opening_equity);
  named("Net income", "equity", sheet.net_income);
  if (sheet.not_on_file_shown) {
    named(kNotOnFileLine, "equity", sheet.not_on_file);
  }
  named("TOTAL EQUITY", "total", sheet.total_equity);
  named("TOTAL LIABILITIES AND EQUITY", "total",
        sheet.total_liabilities_and_equity);
}

void write_budget_report_csv(const Figures& figures, const BudgetReport& report,
                             TextSink& sink) {
  csv_row(sink,
          {"account", "name", "type", "budget", "actual", "variance", "percent",
           "budget_ytd", "actual_ytd", "variance_ytd", "percent_ytd"});
  const auto row = [&](std::string account, std::string name, std::string type,
                       const BudgetLine& line) {
    csv_row(sink, {std::move(account), std::move(name), std::move(type),
                   line.cycle.budget.text(report.places),
                   line.cycle.actual.text(report.places),
                   line.cycle.variance.text(report.places),
                   percent_field(line.cycle.percent),
                   line.year_to_date.budget.text(report.places),
                   line.year_to_date.actual.text(report.places),
                   line.year_to_date.variance.text(report.places),
                   percent_field(line.year_to_date.percent)});
  };
  const auto section = [&](const std::vector<BudgetLine>& lines) {
    for (const BudgetLine& line : lines) {
      const ChartAccount& account = chart_line(figures, line.account);
      row(number_field(account), field_utf8(account.account.name()),
          std::string(account.type_word), line);
    }
  };
  section(report.income);
  row("", "TOTAL INCOME", "total", report.total_income);
  section(report.expenses);
  row("", "TOTAL EXPENSES", "total", report.total_expenses);
  row("", "NET INCOME", "total", report.net);
}

}  // namespace tallix
