/*
 * Writes the journal, the chart, the trial balance and an account's activity as CSV. Each writer
 * gives its column names first and then rows of as many fields in the same order, which csv_row
 * does not get from the names: a new column has to be added in both places. Text from the books
 * goes through field_utf8 and amounts through figures.money. account_field and record_field serve
 * both the chart and the balance, so an account reads the same in the two.
 */
#include <string>
#include <vector>

#include "figures/export/csv_row.hpp"
#include "figures/export/names.hpp"
#include "figures/export/writers.hpp"

namespace tallix {

namespace {

// The index number stands in when the account has no number of its own.
std::string account_field(const ChartAccount& account) {
  return field_utf8(account.account.number().empty()
                        ? account.index_number
                        : account.account.number());
}

// Record number 0 means that the account has no record, so the field is left empty instead of
// showing a 0.
std::string record_field(const ChartAccount& account) {
  return account.record_number == 0 ? std::string()
                                    : std::to_string(account.record_number);
}

std::string side_field(const Figures& figures,
                       const std::optional<ChartLine>& line) {
  return field_utf8(figures.side_name(line));
}

}  // namespace

int write_journal_csv(const Figures& figures, const ExportOptions& options,
                      TextSink& sink) {
  csv_row(sink, {"number", "date", "cycle", "description", "amount",
                 "plus_account", "plus_name", "minus_account", "minus_name",
                 "plus_status", "minus_status"});
  // The reconciliation's mark of a side: R reconciled, C cleared.
  const auto status = [&options](int number, TransactionSide side) {
    const std::string_view mark = posting_mark(options, number, side);
    // posting_mark returns the mark with the space that follows it in a posting, so the space is
    // part of the comparison; without it no side would match. Any other mark gives an empty field.
    return std::string(mark == "* " ? "R" : mark == "! " ? "C" : "");
  };
  int written = 0;
  for (const PostedTransaction& transaction : figures.transactions()) {
    // This test comes before the date is dereferenced below. A transaction passed over is not
    // counted either: of 10 with 2 not exportable, 8 are written and returned, and the numbers in
    // the file show gaps.
    if (!transaction.exportable()) continue;
    const Transaction& stored = figures.stored(transaction);
    csv_row(sink,
            {std::to_string(transaction.number), iso_date(*transaction.date),
             field_utf8(stored.cycle), field_utf8(stored.description),
             figures.money(transaction.amount), field_utf8(stored.plus_account),
             side_field(figures, transaction.plus_line),
             field_utf8(stored.minus_account),
             side_field(figures, transaction.minus_line),
             status(transaction.number, TransactionSide::kPlus),
             status(transaction.number, TransactionSide::kMinus)});
    ++written;
  }
  return written;
}

int write_chart_csv(const Figures& figures, TextSink& sink) {
  csv_row(sink, {"account", "record", "name", "type", "flag", "opening"});
  for (const ChartAccount& account : figures.accounts()) {
    csv_row(sink, {account_field(account), record_field(account),
                   field_utf8(account.account.name()),
                   std::string(type_word(account.kind)),
                   field_utf8(account.account.flag()),
                   figures.money(account.opening)});
  }
  // No transactions are written here, so the count is 0 however many accounts there are.
  return 0;
}

void write_balance_csv(const Figures& figures, const TrialBalance& balance,
                       TextSink& sink) {
  csv_row(sink, {"account", "record", "name", "type", "opening", "plus",
                 "minus", "closing"});
  // The last four columns in their order. Account rows and the other lines both take them from
  // here, so the two kinds cannot drift apart.
  const auto figures_of = [&](const BalanceLine& line) {
    return std::vector<std::string>{
        figures.money(line.opening), figures.money(line.plus),
        figures.money(line.minus), figures.money(line.closing)};
  };
  for (const BalanceLine& line : balance.accounts) {
    // line.account is dereferenced without a test, so each line in balance.accounts must have its
    // account set; the lines without one go through other_line below.
    const ChartAccount& account = figures.account(*line.account);
    std::vector<std::string> row = {account_field(account),
                                    record_field(account),
                                    field_utf8(account.account.name()),
                                    std::string(type_word(account.kind))};
    for (std::string& figure : figures_of(line)) row.push_back(figure);
    csv_row(sink, row);
  }
  // The empty account, record and type fields hold their places, so that the figures still fall in
  // columns 5 to 8.
  const auto other_line = [&](std::string_view name, const BalanceLine& line) {
    std::vector<std::string> row = {"", "", std::string(name), ""};
    for (std::string& figure : figures_of(line)) row.push_back(figure);
    csv_row(sink, row);
  };
  // The line for accounts not on file appears only when it has amounts, while the opening equity
  // line is written even at zero.
  if (balance.not_on_file.has_amounts()) {
    other_line(kNotOnFileLine, balance.not_on_file);
  }
  other_line(kOpeningEquityLine, balance.opening_equity);
}

void write_activity_csv(const Figures& figures, const Activity& activity,
                        TextSink& sink) {
  csv_row(sink, {"transaction", "date", "cycle", "description", "other_account",
                 "plus", "minus", "balance"});
  // The opening stands in the balance column, which gives the running balance of the rows below
  // its starting point.
  csv_row(sink, {"", "", "", "Opening balance", "", "", "",
                 figures.money(activity.opening)});
  for (const ActivityRow& row : activity.rows) {
    // The activity row carries only the transaction's number, counted from 1, so the date, cycle
    // and description are fetched from the books at index number - 1.
    const Transaction& stored =
        figures.books()
            .transactions[static_cast<std::size_t>(row.transaction - 1)];
    const std::optional<CalendarDate> date = read_books_date(stored.date);
    // A date that cannot be read is written as it is stored, so the row is not lost. on_plus and
    // on_minus decide whether a figure is shown, not the amounts: a zero on the account's side is
    // still written, and an empty field means that the account is not on that side.
    csv_row(sink, {std::to_string(row.transaction),
                   date ? iso_date(*date) : field_utf8(stored.date),
                   field_utf8(stored.cycle), field_utf8(stored.description),
                   field_utf8(row.other_number),
                   row.on_plus ? figures.money(row.plus) : std::string(),
                   row.on_minus ? figures.money(row.minus) : std::string(),
                   figures.money(row.balance)});
  }
}

}  // namespace tallix
