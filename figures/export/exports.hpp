#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "figures/listings/text_sink.hpp"
#include "figures/model/calendar_date.hpp"
#include "figures/model/figures.hpp"
#include "figures/model/reconciliation.hpp"

namespace tallix {

enum class ExportFormat {
  kHledger,     // books.journal
  kLedger,      // books.ledger
  kBeancount,   // books.beancount
  kJournalCsv,  // journal.csv
  kChartCsv,    // chart.csv
  kBalanceCsv,  // balance.csv
};

// Every format, in the order the export folder lists them.
inline constexpr ExportFormat kAllExportFormats[] = {
    ExportFormat::kHledger,   ExportFormat::kLedger,
    ExportFormat::kBeancount, ExportFormat::kJournalCsv,
    ExportFormat::kChartCsv,  ExportFormat::kBalanceCsv};

// "books.journal", "books.ledger", ... the file each format is written to in
// the export folder.
std::string_view export_file_name(ExportFormat format);
// The name the command line gives a format ("hledger", "ledger",
// "beancount", "csv", "csv-chart"); none for balance.csv's.
std::optional<ExportFormat> export_format_named(std::string_view name);

struct ExportOptions {
  // The commodity: empty gives "$" ("USD" for beancount).
  std::string currency;
  // The date of the openings when no transaction has a date.
  CalendarDate today;
  // hledger's journal only: the budgets of BUDGET.dat added as one periodic
  // transaction a month (see write_budget_rules).
  bool budget = false;
  // The reconciliation's marks as posting statuses (hledger and ledger "*"
  // reconciled, "!" cleared; beancount's posting flags the same), on the
  // postings only; none: every posting unmarked.
  const PostingStatuses* statuses = nullptr;
};

// Whether a currency code has the form beancount takes:
// [A-Z][A-Z0-9'._-]{0,22}[A-Z0-9].
bool valid_currency(std::string_view code);

// A transaction left out of every export, and why, in one line:
//   Transaction 22: date "hello" is not a date
struct LeftOut {
  int number = 0;
  std::string reason;
};
// Those that cannot be exported faithfully (a date that is no date, an
// account blank, not found, or reached through a damaged index entry), in
// number order.
std::vector<LeftOut> left_out_of_exports(const Figures& figures);

// Writes one export of the exportable transactions (the others are always
// left out; see left_out_of_exports). Text is UTF-8. Returns how many
// transactions it holds (the chart's: 0).
int write_export(const Figures& figures, ExportFormat format,
                 const ExportOptions& options, TextSink& sink);
// The same into a string.
std::string export_text(const Figures& figures, ExportFormat format,
                        const ExportOptions& options);

// A trial balance as CSV (RFC 4180, CRLF, UTF-8): the header
// account,record,name,type,opening,plus,minus,closing, one row per account
// in listing order (opening and closing debit positive), then "Accounts not
// on file" when it has amounts and "Opening balance equity" last, both with
// empty account and record. balance.csv is this over the exported
// transactions; `balance --csv` over all of them.
void write_balance_csv(const Figures& figures, const TrialBalance& balance,
                       TextSink& sink);

// One account's activity as CSV: the header
// transaction,date,cycle,description,other_account,plus,minus,balance, a
// first row for the opening balance (empty transaction, date and cycle;
// "Opening balance"), then one row per transaction with the running balance.
void write_activity_csv(const Figures& figures, const Activity& activity,
                        TextSink& sink);

}  // namespace tallix
