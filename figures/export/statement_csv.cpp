/*
 * Turns finished statements into rows of text fields, the column names first and then the lines in
 * reading order. Each row function works on a row sink and knows nothing of the output form: the
 * CSV writers here pass it a CSV sink, and the owner's pack passes one that builds an HTML table.
 * That table goes by position, so the first three fields must stay texts, the third must carry
 * "total" on total lines, and figures must start at the fourth.
 */
#include "figures/export/statement_csv.hpp"

#include <string>
#include <vector>

#include "figures/export/csv_row.hpp"
#include "figures/export/names.hpp"

namespace tallix {

namespace {

// A record number of 0 means that the index entry has no account record of its own, either because
// its number is unusable or because an earlier entry holds that record; the number then comes from
// the index.
std::string number_field(const ChartAccount& account) {
  return field_utf8(account.record_number != 0 ? account.account.number()
                                               : account.index_number);
}

const ChartAccount& chart_line(const Figures& figures, StatementAccount line) {
  return figures.account(line);
}

// No percent gives an empty field, not a 0, and the columns after it keep their places.
std::string percent_field(const std::optional<Percent>& percent) {
  return percent ? percent->text() : std::string();
}

}  // namespace

void income_statement_rows(const Figures& figures,
                           const IncomeStatement& statement, RowSink& rows) {
  rows.row({"account", "name", "section", "this_cycle", "year_to_date"});
  // The section's word goes into the third field of each of its lines; a section without accounts
  // writes nothing, while its total row is still written.
  const auto section = [&](const char* name,
                           const std::vector<IncomeStatementLine>& lines) {
    for (const IncomeStatementLine& line : lines) {
      const ChartAccount& account = chart_line(figures, line.account);
      rows.row({number_field(account), field_utf8(account.account.name()), name,
                figures.money(line.figures.this_cycle),
                figures.money(line.figures.year_to_date)});
    }
  };
  const auto total = [&](const char* name, const CycleAndYear& two) {
    rows.row({"", name, "total", figures.money(two.this_cycle),
              figures.money(two.year_to_date)});
  };
  section("income", statement.income);
  total("TOTAL INCOME", statement.total_income);
  section("expenses", statement.expenses);
  total("TOTAL EXPENSES", statement.total_expenses);
  total("NET INCOME", statement.net_income);
}

void balance_sheet_rows(const Figures& figures, const BalanceSheet& sheet,
                        RowSink& rows) {
  rows.row({"account", "name", "section", "balance"});
  const auto section = [&](const char* name,
                           const std::vector<BalanceSheetLine>& lines) {
    for (const BalanceSheetLine& line : lines) {
      const ChartAccount& account = chart_line(figures, line.account);
      rows.row({number_field(account), field_utf8(account.account.name()), name,
                figures.money(line.balance)});
    }
  };
  // For lines without an account of their own: the account field is empty but still sent, so the
  // figures stay in their column.
  const auto named = [&](std::string_view name, const char* section_name,
                         const Amount& amount) {
    rows.row({"", std::string(name), section_name, figures.money(amount)});
  };
  section("assets", sheet.assets);
  named("TOTAL ASSETS", "total", sheet.total_assets);
  section("liabilities", sheet.liabilities);
  named("TOTAL LIABILITIES", "total", sheet.total_liabilities);
  named(kOpeningEquityLine, "equity", sheet.opening_equity);
  named("Net income", "equity", sheet.net_income);
  // The flag, not the amount, decides whether this row appears, so a zero can be shown here.
  if (sheet.not_on_file_shown) {
    named(kNotOnFileLine, "equity", sheet.not_on_file);
  }
  named("TOTAL EQUITY", "total", sheet.total_equity);
  named("TOTAL LIABILITIES AND EQUITY", "total",
        sheet.total_liabilities_and_equity);
}

void budget_report_rows(const Figures& figures, const BudgetReport& report,
                        RowSink& rows) {
  rows.row({"account", "name", "type", "budget", "actual", "variance",
            "percent", "budget_ytd", "actual_ytd", "variance_ytd",
            "percent_ytd"});
  // Figures are written to the report's own places, not through figures.money as in the other
  // statements. Cycle and year to date each bring four fields, which with the first three make the
  // eleven of the heads.
  const auto row = [&](std::string account, std::string name, std::string type,
                       const BudgetLine& line) {
    rows.row({std::move(account), std::move(name), std::move(type),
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

void write_income_statement_csv(const Figures& figures,
                                const IncomeStatement& statement,
                                TextSink& sink) {
  // The CSV is exactly the rows above, so a column added there shows in the pack's table too.
  CsvRows rows(sink);
  income_statement_rows(figures, statement, rows);
}

void write_balance_sheet_csv(const Figures& figures, const BalanceSheet& sheet,
                             TextSink& sink) {
  CsvRows rows(sink);
  balance_sheet_rows(figures, sheet, rows);
}

void write_budget_report_csv(const Figures& figures, const BudgetReport& report,
                             TextSink& sink) {
  CsvRows rows(sink);
  budget_report_rows(figures, report, rows);
}

void twelve_months_rows(const Figures& figures, const TwelveMonths& months,
                        RowSink& rows) {
  std::vector<std::string> heads = {"account", "name", "section"};
  // Three texts, twelve cycles and the total make sixteen fields; the loop in the row below must
  // run over the same cycles, or figures would stand under the wrong heads.
  for (int cycle = 1; cycle <= 12; ++cycle) {
    heads.push_back(std::to_string(cycle));
  }
  heads.emplace_back("total");
  rows.row(heads);
  const auto row = [&](std::string account, std::string name,
                       const char* section, const MonthFigures& line) {
    std::vector<std::string> fields = {std::move(account), std::move(name),
                                       section};
    for (int cycle = 1; cycle <= 12; ++cycle) {
      // A cycle that does not count gives an empty field, so it can be told from a cycle whose
      // figures come to zero. With cycles 1 to 3 counted, fields 3 to 5 hold figures, 6 to 14 are
      // empty and 15 is the total, counting from 0.
      fields.push_back(months.counts(cycle) ? figures.money(line.month(cycle))
                                            : std::string());
    }
    fields.push_back(figures.money(line.total));
    rows.row(fields);
  };
  const auto section = [&](const char* name,
                           const std::vector<TwelveMonthsLine>& lines) {
    for (const TwelveMonthsLine& line : lines) {
      const ChartAccount& account = chart_line(figures, line.account);
      row(number_field(account), field_utf8(account.account.name()), name,
          line.figures);
    }
  };
  section("income", months.income);
  row("", "TOTAL INCOME", "total", months.total_income);
  section("expenses", months.expenses);
  row("", "TOTAL EXPENSES", "total", months.total_expenses);
  row("", "NET INCOME", "total", months.net_income);
}

void write_twelve_months_csv(const Figures& figures, const TwelveMonths& months,
                             TextSink& sink) {
  CsvRows rows(sink);
  twelve_months_rows(figures, months, rows);
}

}  // namespace tallix
