/*
 * Nets the posted transactions into a table of account record by cycle, and gives the text helpers
 * that write such an amount or compare it with a stored field. The figures must already hold their
 * transactions with cycle and chart lines set, as the table is built once from them.
 */
#include "figures/model/month_activity.hpp"

#include "books/account_kind.hpp"
#include "figures/model/figures.hpp"

namespace tallix {

MonthActivity::MonthActivity(const Figures& figures)
    : months_(figures.books().account_records.size()) {
  const std::vector<ChartAccount>& chart = figures.accounts();
  // Adds the amount to the record behind a side's chart line, if any, with
  // the sign of that account's normal side.
  const auto post = [&](const std::optional<ChartLine>& line, int cycle,
                        const Amount& amount, bool debit) {
    if (!line) return;
    const ChartAccount& account = chart[static_cast<std::size_t>(*line)];
    // Record numbers count from 1, so 0 would index far outside the table.
    if (account.record_number == 0) return;
    // A debit of 100 adds 100 to an account of debit kind and takes 100 off one of credit kind; a
    // credit does the reverse.
    const bool positive = debit != credit_kind(account.kind);
    Amount& month = months_[static_cast<std::size_t>(account.record_number - 1)]
                           [static_cast<std::size_t>(cycle - 1)];
    if (positive) {
      month += amount;
    } else {
      month -= amount;
    }
  };
  for (const PostedTransaction& transaction : figures.transactions()) {
    if (!transaction.cycle) continue;
    if (!transaction.plus_damaged) {
      post(transaction.plus_line, *transaction.cycle, transaction.amount, true);
    }
    if (!transaction.minus_damaged) {
      post(transaction.minus_line, *transaction.cycle, transaction.amount,
           false);
    }
  }
}

std::string shortest_decimal(const Amount& amount) {
  // The decimal point ends the loop, so zeros of the whole part stay: "1200.00" becomes "1200."
  // and then "1200".
  std::string text = amount.text(Amount::kMostPlaces);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

// Compares values, not text, so "12.50" holds 12.5. A field that does not read as a plain decimal
// holds no figure.
bool field_holds(std::string_view field, const Amount& figure) {
  const std::optional<PlainDecimal> stored = Amount::read_plain(field);
  return stored && stored->value == figure;
}

}  // namespace tallix
