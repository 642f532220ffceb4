/*
 * Ties the export formats to their file names and command line names, and sends each write to the
 * writer of its format. write_export puts one buffer between that writer and the caller's sink and
 * hands back a count of transactions; export_text is the same write into a string. The
 * exportable() test decides both what left_out_of_exports lists and what is counted for
 * balance.csv.
 */
#include "figures/export/exports.hpp"

#include "figures/export/writers.hpp"

namespace tallix {

std::string_view export_file_name(ExportFormat format) {
  switch (format) {
    case ExportFormat::kHledger:
      return "books.journal";
    case ExportFormat::kLedger:
      return "books.ledger";
    case ExportFormat::kBeancount:
      return "books.beancount";
    case ExportFormat::kJournalCsv:
      return "journal.csv";
    case ExportFormat::kChartCsv:
      return "chart.csv";
    // Leaves the switch for the return below it, so the function has a value to give on each path.
    case ExportFormat::kBalanceCsv:
      break;
  }
  return "balance.csv";
}

std::optional<ExportFormat> export_format_named(std::string_view name) {
  if (name == "hledger") return ExportFormat::kHledger;
  if (name == "ledger") return ExportFormat::kLedger;
  if (name == "beancount") return ExportFormat::kBeancount;
  if (name == "csv") return ExportFormat::kJournalCsv;
  if (name == "csv-chart") return ExportFormat::kChartCsv;
  return std::nullopt;
}

bool valid_currency(std::string_view code) {
  const auto capital = [](char c) { return c >= 'A' && c <= 'Z'; };
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  // The length comes first: front() and back() need a character, and the middle taken below is two
  // shorter than the code. "EU" has an empty middle and passes on its ends alone, "X.Y2" passes
  // with ".Y" between them, and "US-" fails on its last character.
  if (code.size() < 2 || code.size() > 24) return false;
  if (!capital(code.front())) return false;
  if (!capital(code.back()) && !digit(code.back())) return false;
  for (const char c : code.substr(1, code.size() - 2)) {
    if (!capital(c) && !digit(c) && c != '\'' && c != '.' && c != '_' &&
        c != '-') {
      return false;
    }
  }
  return true;
}

std::vector<LeftOut> left_out_of_exports(const Figures& figures) {
  std::vector<LeftOut> left_out;
  for (const PostedTransaction& transaction : figures.transactions()) {
    if (!transaction.exportable()) {
      left_out.push_back(LeftOut{transaction.number,
                                 "Transaction " +
                                     std::to_string(transaction.number) + ": " +
                                     figures.not_exportable(transaction)});
    }
  }
  return left_out;
}

int write_export(const Figures& figures, ExportFormat format,
                 const ExportOptions& options, TextSink& to) {
  // Lives only for this call, so it is gone before export_text takes the string its writes end in.
  BufferedSink sink(to);
  switch (format) {
    case ExportFormat::kHledger:
      return write_journal_export(figures, true, options, sink);
    case ExportFormat::kLedger:
      return write_journal_export(figures, false, options, sink);
    case ExportFormat::kBeancount:
      return write_beancount_export(figures, options, sink);
    case ExportFormat::kJournalCsv:
      return write_journal_csv(figures, options, sink);
    case ExportFormat::kChartCsv:
      return write_chart_csv(figures, sink);
    case ExportFormat::kBalanceCsv:
      break;
  }
  const TrialBalance balance = figures.trial_balance(0, true);
  write_balance_csv(figures, balance, sink);
  // write_balance_csv gives no count, so the transactions behind the balances are counted here.
  int exported = 0;
  for (const PostedTransaction& transaction : figures.transactions()) {
    if (transaction.exportable()) ++exported;
  }
  return exported;
}

std::string export_text(const Figures& figures, ExportFormat format,
                        const ExportOptions& options) {
  StringSink sink;
  write_export(figures, format, options, sink);
  return sink.take();
}

}  // namespace tallix
