/*
 * Writes the books as beancount text: the options and the commodity, an open directive for each
 * account with a record, the opening balances, then the transactions in date order. The opens and
 * the opening entry share the date from openings_date, since beancount takes no posting to an
 * account before it is open. Chart lines index names and figures.accounts() alike. The return
 * value counts the transactions, without the opening entry.
 */
#include <string>

#include "figures/export/date_order.hpp"
#include "figures/export/names.hpp"
#include "figures/export/opening_entry.hpp"
#include "figures/export/writers.hpp"

namespace tallix {

namespace {

// A beancount string: quotes and backslashes escaped, so it reads back
// exactly.
std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
  return out;
}

}  // namespace

int write_beancount_export(const Figures& figures, const ExportOptions& options,
                           TextSink& sink) {
  const std::string currency = export_currency(options, NameStyle::kBeancount);
  const std::vector<std::string> names =
      export_account_names(figures, NameStyle::kBeancount);
  const std::string equity(opening_equity_name(NameStyle::kBeancount));
  const std::string date = iso_date(openings_date(figures, options.today));
  const auto money = [&](const Amount& amount) {
    return figures.money(amount) + " " + currency;
  };

  sink.write("option \"title\" " +
             quoted(field_utf8(figures.books().master.company_name)) + "\n");
  sink.write("option \"operating_currency\" " + quoted(currency) + "\n\n");
  sink.write(date + " commodity " + currency + "\n\n");
  for (std::size_t line = 0; line < names.size(); ++line) {
    const ChartAccount& account = figures.accounts()[line];
    // A line without a record gets no open directive but keeps its place in names, so the indexes
    // of the lines after it still hold.
    if (account.record_number == 0) continue;
    sink.write(date + " open " + names[line] + " " + currency + "\n");
    sink.write("  name: " + quoted(field_utf8(account.account.name())) + "\n");
  }
  // This account comes from opening_equity_name and not from the loop over the chart, so it needs
  // its own open directive, written even when no opening entry follows.
  sink.write(date + " open " + equity + " " + currency + "\n");
  sink.write("  name: " + quoted(kOpeningEquityLine) + "\n");

  const OpeningEntry opening = opening_entry(figures, options);
  if (!opening.postings.empty()) {
    sink.write("\n" + date + " * \"Opening balances\"\n");
    for (const OpeningPosting& posting : opening.postings) {
      sink.write("  " + std::string(posting.mark) + names[posting.line] + "  " +
                 money(posting.amount) + "\n");
    }
    // beancount wants each entry to sum to zero, so the equity account takes the total with its
    // sign turned: postings of 500.00 and -200.00 leave 300.00, and equity gets -300.00. A total
    // of zero needs no such posting.
    if (!opening.total.is_zero()) {
      sink.write("  " + equity + "  " + money(-opening.total) + "\n");
    }
  }

  int written = 0;
  // The date and both chart lines are dereferenced below without a test, so exported_in_date_order
  // must list only transactions that have all three.
  for (const PostedTransaction* listed : exported_in_date_order(figures)) {
    const PostedTransaction& transaction = *listed;
    const Transaction& stored = figures.stored(transaction);
    sink.write("\n");
    sink.write(iso_date(*transaction.date) + " * " +
               quoted(field_utf8(stored.description)) + "\n");
    sink.write("  number: " + quoted(std::to_string(transaction.number)) +
               "\n");
    sink.write("  cycle: " + quoted(field_utf8(stored.cycle)) + "\n");
    // The mark is asked for each side by itself, since one side may be reconciled while the other
    // is not. The same amount with opposite signs makes the two postings balance.
    sink.write("  " +
               std::string(posting_mark(options, transaction.number,
                                        TransactionSide::kPlus)) +
               names[static_cast<std::size_t>(*transaction.plus_line)] + "  " +
               money(transaction.amount) + "\n");
    sink.write("  " +
               std::string(posting_mark(options, transaction.number,
                                        TransactionSide::kMinus)) +
               names[static_cast<std::size_t>(*transaction.minus_line)] + "  " +
               money(-transaction.amount) + "\n");
    ++written;
  }
  return written;
}

}  // namespace tallix
