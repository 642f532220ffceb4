/*
 * Takes over the books as loaded and derives the figures from them: first the decimal places, then
 * the chart, then the posted journal, each step using the ones before. Trial balances are then
 * made on request in the same three steps of opening, posting and closing. They draw either on the
 * transactions kept or on the journal records, counted afresh one at a time when none are kept.
 */
#include "figures/model/figures.hpp"

#include <algorithm>

namespace tallix {

namespace {

using enum AccountField;
using enum TransactionField;

}  // namespace

// Both loops must end before the chart is built, because the chart and the posting are given the
// final number of places. A beginning balance that is not plain leaves its entry empty for the
// chart.
Figures::Figures(LoadedBooks books, JournalKept journal_kept)
    : books_(std::move(books)) {
  const RecordList<Account>& records = books_.account_records;
  const RecordList<Transaction>& journal = books_.transactions;

  // The places: the most of any plain amount or beginning balance. Each text
  // is read once: a plain beginning balance or amount is kept as read.
  std::vector<std::optional<Amount>> beginning(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (const auto plain =
            Amount::read_plain(records.field(i, kBeginningBalance))) {
      // The places start at 2 and only grow: plain values with 1 and 3 places give 3.
      places_ = std::max(places_, plain->places);
      beginning[i] = plain->value;
    }
  }
  const bool posted_kept = journal_kept == JournalKept::kPosted;
  // With no journal kept the vector stays empty, yet the loop below still runs, since the amounts
  // also decide the places.
  if (posted_kept) transactions_.resize(journal.size());
  for (std::size_t i = 0; i < journal.size(); ++i) {
    const std::optional<PlainDecimal> plain =
        Amount::read_plain(journal.field(i, kAmount));
    if (plain) places_ = std::max(places_, plain->places);
    if (!posted_kept) continue;
    PostedTransaction& posted = transactions_[i];
    // Numbers count from 1, and stored() takes 1 off again to find the record.
    posted.number = static_cast<int>(i) + 1;
    posted.plain_amount = plain.has_value();
    if (plain) posted.amount = plain->value;
  }

  chart_ = Chart(books_, beginning, places_);
  post_journal(books_, chart_, places_, transactions_);
}

std::string Figures::money(const Amount& amount) const {
  return amount.text(places_);
}

void Figures::append_money(std::string& out, const Amount& amount) const {
  amount.append_text(out, places_);
}

// Posts only the transactions kept. For figures read with JournalKept::kNone that list is empty,
// so their trial balance has to come from trial_balance_as_read().
TrialBalance Figures::trial_balance(int through_cycle,
                                    bool exported_only) const {
  TrialBalance balance = opened_balance(chart_, through_cycle);
  for (const PostedTransaction& transaction : transactions_) {
    if (!transaction.within_cycle(through_cycle)) continue;
    if (exported_only && !transaction.exportable()) continue;
    post(balance, transaction);
  }
  close(balance);
  return balance;
}

TrialBalance Figures::trial_balance_as_read(int through_cycle) const {
  TrialBalance balance = opened_balance(chart_, through_cycle);
  const RecordList<Transaction>& journal = books_.transactions;
  for (std::size_t i = 0; i < journal.size(); ++i) {
    // A fresh transaction for each record, so that nothing counted for the last one carries over.
    PostedTransaction posted;
    const std::optional<PlainDecimal> plain =
        Amount::read_plain(journal.field(i, kAmount));
    posted.plain_amount = plain.has_value();
    if (plain) posted.amount = plain->value;
    count_transaction(books_, chart_, i, places_, posted);
    if (posted.within_cycle(through_cycle)) post(balance, posted);
  }
  close(balance);
  return balance;
}

void Figures::for_each_counted(
    const std::function<void(const PostedTransaction&)>& each) const {
  const RecordList<Transaction>& journal = books_.transactions;
  PostedTransaction posted;
  for (std::size_t i = 0; i < journal.size(); ++i) {
    // The one object serves every record, so it is reset before each is counted.
    posted = PostedTransaction{};
    posted.number = static_cast<int>(i) + 1;
    const std::optional<PlainDecimal> plain =
        Amount::read_plain(journal.field(i, kAmount));
    posted.plain_amount = plain.has_value();
    if (plain) posted.amount = plain->value;
    count_transaction(books_, chart_, i, places_, posted);
    each(posted);
  }
}

}  // namespace tallix
