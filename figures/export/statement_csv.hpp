#pragma once

#include "figures/export/csv_row.hpp"
#include "figures/listings/text_sink.hpp"
#include "figures/statements/balance_sheet.hpp"
#include "figures/statements/budget_report.hpp"
#include "figures/statements/income_statement.hpp"
#include "figures/statements/twelve_months.hpp"

namespace tallix {

// The statements as CSV (RFC 4180, CRLF, UTF-8), each with fixed columns;
// every total is a row of its own with an empty account, its name ("TOTAL
// INCOME", "NET INCOME", ...) and the section "total", the statement's last
// line last. Figures are in the statement's signs.
//
// account,name,section,this_cycle,year_to_date; section income or expenses.
void write_income_statement_csv(const Figures& figures,
                                const IncomeStatement& statement,
                                TextSink& sink);
// account,name,section,balance; section assets, liabilities or equity (the
// equity accounts with their numbers, the other equity lines with an empty
// account).
void write_balance_sheet_csv(const Figures& figures, const BalanceSheet& sheet,
                             TextSink& sink);
// account,name,type,budget,actual,variance,percent,budget_ytd,actual_ytd,
// variance_ytd,percent_ytd; type INCOME or EXPENSE (total for the totals);
// a percent empty when its budget is 0.
void write_budget_report_csv(const Figures& figures, const BudgetReport& report,
                             TextSink& sink);
// account,name,section,1,...,12,total; section income or expenses; the
// twelve cycles' figures and the year's total.
void write_twelve_months_csv(const Figures& figures, const TwelveMonths& months,
                             TextSink& sink);

// The same rows, each the fields of one CSV row, the column names first.
void income_statement_rows(const Figures& figures,
                           const IncomeStatement& statement, RowSink& rows);
void balance_sheet_rows(const Figures& figures, const BalanceSheet& sheet,
                        RowSink& rows);
void budget_report_rows(const Figures& figures, const BudgetReport& report,
                        RowSink& rows);
void twelve_months_rows(const Figures& figures, const TwelveMonths& months,
                        RowSink& rows);

}  // namespace tallix
