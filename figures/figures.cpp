/*
 * Builds the figures from loaded books once, in the constructor, and answers questions on them
 * afterwards. The constructor first settles the number of decimals, then orders the index entries
 * into chart lines, fills the tables that find a line by its number, and last ties each
 * transaction to its lines; the later steps rest on the earlier ones. Trial balances and account
 * activity are then sums over those lines, with openings and closings signed so that debits are
 * positive. In a trial balance, a side that finds no line goes to a line of its own, so that its
 * amount stays in the totals.
 */
#include "figures/figures.hpp"

#include <algorithm>

#include "books/account_names.hpp"
#include "books/entry_rules.hpp"
#include "common/machine/error_stop.hpp"
#include "common/machine/number_text.hpp"
#include "common/records/field_text.hpp"

namespace tallix {

namespace {

// The value of a number field: a text of digits alone (blanks around it) is
// read at once, exactly as the numeric value reads it; anything else is read
// by the numeric value itself. None beyond the number range.
std::optional<float> field_value(std::string_view text) {
  std::size_t first = 0;
  std::size_t end = text.size();
  while (first < end && (text[first] == ' ')) ++first;
  while (end > first && (text[end - 1] == ' ' || text[end - 1] == '\0')) {
    --end;
  }
  // Seven digits at most: 9999999 is below 2^24, so the float holds it exactly and the int cannot
  // overflow.
  if (end - first >= 1 && end - first <= 7) {
    int value = 0;
    bool digits = true;
    for (std::size_t i = first; i < end && digits; ++i) {
      digits = text[i] >= '0' && text[i] <= '9';
      value = value * 10 + (text[i] - '0');
    }
    if (digits) return static_cast<float>(value);
  }
  return numeric_value_in_range(text);
}

// Whether a value within the range of int is a whole number.
bool whole_value(float value) {
  return static_cast<float>(static_cast<int>(value)) == value;
}

// A record number that reads as a whole number from 1 to the count.
int whole_record_number(std::string_view text, int count) {
  const std::optional<float> value = field_value(text);
  // The range is tested before the value is cast to int, as casting a float that int cannot hold
  // is undefined. The 0 returned for a refused number can stand for none because records count
  // from 1.
  if (!value || *value < 1.0F || *value > static_cast<float>(count) ||
      !whole_value(*value)) {
    return 0;
  }
  return static_cast<int>(*value);
}

// Whole numbers below kDirect, as nearly every account number is, are put
// in order by counting them, and find their first line at once through a
// table; any other chart is sorted by its keys (beyond the range, number,
// index position), and any other number searched for.
constexpr int kDirect = 10000;
bool direct(float number) {
  return number >= 0.0F && number < static_cast<float>(kDirect) &&
         whole_value(number);
}

// -0 is 0, so equal values are equal keys.
float key_of(float value) { return value == 0.0F ? 0.0F : value; }

// An amount as the figures count it: exact when plain, else the value the
// activity report reads from the text, rounded to the places of the books.
// A text beyond the number range counts as 0.
struct CountedAmount {
  Amount value;
  bool plain = true;
};

CountedAmount count_amount(std::string_view text,
                           const std::optional<PlainDecimal>& plain,
                           int places) {
  // The places must be final before an amount that is not plain comes here, since the rounding
  // uses them.
  if (plain) return CountedAmount{plain->value, true};
  try {
    const std::optional<Amount> read =
        Amount::from_binary(double_numeric_value(text), places);
    return CountedAmount{read.value_or(Amount{}), false};
  } catch (const ErrorStop&) {
    return CountedAmount{Amount{}, false};
  }
}

std::string quoted_field(std::string_view text) {
  std::string out(1, '"');
  out += without_padding(text);
  out += '"';
  return out;
}

using enum AccountField;
using enum IndexField;
using enum TransactionField;

}  // namespace

bool PostedTransaction::within_cycle(int through_cycle) const {
  // 0 asks for the whole journal, including transactions with no usable cycle. Any other limit
  // leaves those out: a cycle field of 13 is not counted even through cycle 12.
  if (through_cycle == 0) return true;
  return cycle && *cycle <= through_cycle;
}

bool BalanceLine::has_amounts() const {
  // The postings are counted as well because sums can cancel: with no opening balance, amounts of
  // 50 and -50 on one side leave all four figures at zero, yet the line was used.
  return postings > 0 || !opening.is_zero() || !plus.is_zero() ||
         !minus.is_zero() || !closing.is_zero();
}

Figures::Figures(LoadedBooks books, JournalKept journal_kept)
    : books_(std::move(books)) {
  const RecordList<Account>& records = books_.account_records;
  const RecordList<AccountFiles::IndexEntry>& index = books_.index_entries;
  const RecordList<Transaction>& journal = books_.transactions;

  // The places: the most of any plain amount or beginning balance. Each text
  // is read once: a plain beginning balance or amount is kept as read.
  std::vector<Amount> beginning(records.size());
  // A separate flag, since a beginning balance of 0 is as plain as any other.
  std::vector<bool> plain_beginning(records.size(), false);
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (const auto plain =
            Amount::read_plain(records.field(i, kBeginningBalance))) {
      places_ = std::max(places_, plain->places);
      beginning[i] = plain->value;
      plain_beginning[i] = true;
    }
  }
  // When the journal is not kept, transactions_ stays empty and the methods that walk it find
  // nothing; trial_balance_as_read still works from the records. The decimals of every plain
  // amount count either way.
  const bool posted_kept = journal_kept == JournalKept::kPosted;
  if (posted_kept) transactions_.resize(journal.size());
  for (std::size_t i = 0; i < journal.size(); ++i) {
    const std::optional<PlainDecimal> plain =
        Amount::read_plain(journal.field(i, kAmount));
    if (plain) places_ = std::max(places_, plain->places);
    if (!posted_kept) continue;
    PostedTransaction& posted = transactions_[i];
    posted.number = static_cast<int>(i) + 1;
    // An amount that is not plain waits for count_transaction, as it is rounded to places_, which
    // is known only after the last amount is read.
    posted.plain_amount = plain.has_value();
    if (plain) posted.amount = plain->value;
  }

  // The chart: one line per index entry, in listing order: by number, equal
  // numbers in index order, numbers beyond the range last.
  const int count = static_cast<int>(index.size());
  std::vector<std::optional<float>> numbers(index.size());
  for (std::size_t at = 0; at < index.size(); ++at) {
    numbers[at] = field_value(index.field(at, kIndexNumber));
  }
  // The counts go in the table the look-up uses afterwards.
  std::vector<int> direct_table(kDirect + 1, 0);
  std::vector<int> order(index.size());
  if (std::all_of(numbers.begin(), numbers.end(),
                  [&](const std::optional<float>& number) {
                    return number && direct(*number);
                  })) {
    for (const std::optional<float>& number : numbers) {
      // Counting each number one slot higher makes the running sums below give, for every number,
      // how many entries have a smaller one, which is its first line. For the index numbers 20,
      // 10, 10 slot 10 then holds 0 and slot 20 holds 2.
      ++direct_table[static_cast<std::size_t>(*number) + 1];
    }
    for (std::size_t n = 1; n < direct_table.size(); ++n) {
      direct_table[n] += direct_table[n - 1];
    }
    // Going through in index order and moving the slot on after each use keeps equal numbers in
    // index order: 20, 10, 10 gives the order 1, 2, 0.
    for (std::size_t at = 0; at < numbers.size(); ++at) {
      const auto n = static_cast<std::size_t>(*numbers[at]);
      order[static_cast<std::size_t>(direct_table[n]++)] = static_cast<int>(at);
    }
  } else {
    struct ListingKey {
      bool beyond = false;
      float number = 0.0F;
      int at = 0;
    };
    std::vector<ListingKey> keys(index.size());
    for (std::size_t at = 0; at < index.size(); ++at) {
      keys[at] = ListingKey{!numbers[at], numbers[at].value_or(0.0F),
                            static_cast<int>(at)};
    }
    // std::sort may swap equal elements, so the index position settles ties.
    std::sort(keys.begin(), keys.end(),
              [](const ListingKey& a, const ListingKey& b) {
                if (a.beyond != b.beyond) return b.beyond;
                if (a.number < b.number) return true;
                if (b.number < a.number) return false;
                return a.at < b.at;
              });
    for (std::size_t line = 0; line < order.size(); ++line) {
      order[line] = keys[line].at;
    }
  }
  // The inverse of order, from index position to line: the order 1, 2, 0 gives 2, 0, 1.
  line_of_position_.assign(index.size(), 0);
  for (std::size_t line = 0; line < order.size(); ++line) {
    line_of_position_[static_cast<std::size_t>(order[line])] =
        static_cast<int>(line);
  }
  // The numbers in listing order, for the look-up: the first line of a
  // number is its first index entry, the one the look-up finds.
  listed_numbers_.reserve(index.size());
  for (const int at : order) {
    const std::optional<float>& number = numbers[static_cast<std::size_t>(at)];
    // Entries without a number come last, so those with one fill the first lines and an offset in
    // this list is also the line.
    if (!number) break;
    listed_numbers_.push_back(key_of(*number));
  }
  first_line_direct_ = std::move(direct_table);
  // The counts have done their work; the same storage now holds lines, with -1 for a number no
  // entry has.
  first_line_direct_.assign(kDirect, -1);
  // From the last line to the first, so that among equal numbers the lowest line is written last
  // and stays.
  for (std::size_t line = listed_numbers_.size(); line-- > 0;) {
    const float number = listed_numbers_[line];
    if (direct(number)) {
      first_line_direct_[static_cast<std::size_t>(number)] =
          static_cast<int>(line);
    }
  }
  // In index order: the first entry of a record number holds it.
  std::vector<bool> record_held(records.size() + 1, false);
  accounts_.resize(index.size());
  for (int position = 1; position <= count; ++position) {
    const auto at = static_cast<std::size_t>(position - 1);
    ChartAccount& line =
        accounts_[static_cast<std::size_t>(line_of_position_[at])];
    line.index_position = position;
    line.index_number = index.field(at, kIndexNumber);
    line.number = numbers[at];
    int record = whole_record_number(index.field(at, kRecordNumber), count);
    // A second entry that names a held record is treated as having none, so its beginning balance
    // is not counted twice.
    if (record != 0 && record_held[static_cast<std::size_t>(record)]) {
      record = 0;
    }
    if (record != 0) {
      record_held[static_cast<std::size_t>(record)] = true;
      line.record_number = record;
      line.account = AccountRecordView(
          records.record(static_cast<std::size_t>(record - 1)));
    }
    if (line.number) {
      line.kind = account_kind(*line.number);
      line.type_word = type_word(line.kind);
      // Transactions reach an account only by number, and the look-up stops at the first entry, so
      // a later entry with the same number gets no postings. Both look-up tables must be filled by
      // now.
      line.never_found = first_line_of(*line.number) != line_of_position_[at];
    }
    if (record != 0) {
      const auto r = static_cast<std::size_t>(record - 1);
      const Amount counted =
          plain_beginning[r] ? beginning[r]
                             : count_amount(records.field(r, kBeginningBalance),
                                            std::nullopt, places_)
                                   .value;
      // Beginning balances of credit accounts change sign here, as the figures put debits as
      // positive: 500 on a credit account opens at -500.
      line.opening = credit_kind(line.kind) ? -counted : counted;
    }
  }

  // The transactions, each side through the look-up.
  const auto damaged = [&](const std::optional<int>& line) {
    return line &&
           accounts_[static_cast<std::size_t>(*line)].record_number == 0;
  };
  for (std::size_t i = 0; i < transactions_.size(); ++i) {
    PostedTransaction& posted = transactions_[i];
    count_transaction(i, posted);
    posted.date = read_books_date(journal.field(i, kDate));
    posted.plus_damaged = damaged(posted.plus_line);
    posted.minus_damaged = damaged(posted.minus_line);
  }
}

std::optional<int> Figures::first_line_of(float value) const {
  if (direct(value)) {
    const int line = first_line_direct_[static_cast<std::size_t>(value)];
    if (line < 0) return std::nullopt;
    return line;
  }
  const auto found = std::lower_bound(listed_numbers_.begin(),
                                      listed_numbers_.end(), key_of(value));
  if (found == listed_numbers_.end() || *found != key_of(value)) {
    return std::nullopt;
  }
  return static_cast<int>(found - listed_numbers_.begin());
}

std::optional<int> Figures::side_line(std::string_view number) const {
  // One to four digits, as nearly every side is, find their line in the
  // table at once: the value they read as, found the same way.
  std::size_t first = 0;
  std::size_t end = number.size();
  while (first < end && number[first] == ' ') ++first;
  while (end > first && (number[end - 1] == ' ' || number[end - 1] == '\0')) {
    --end;
  }
  // Four digits reach at most 9999, the table's last slot; longer numbers, fractions and other
  // texts take the slower way below.
  if (end - first >= 1 && end - first <= 4) {
    std::size_t value = 0;
    bool digits = true;
    for (std::size_t i = first; i < end && digits; ++i) {
      digits = number[i] >= '0' && number[i] <= '9';
      value = value * 10 + static_cast<std::size_t>(number[i] - '0');
    }
    if (digits) {
      const int line = first_line_direct_[value];
      if (line < 0) return std::nullopt;
      return line;
    }
  }
  if (blank_side(number)) return std::nullopt;
  const std::optional<float> value = field_value(number);
  if (!value) return std::nullopt;
  return first_line_of(*value);
}

// Fills in the cycle and the two lines, and the amount when it is not plain; the caller must have
// set plain_amount, and a plain amount, before. The constructor and trial_balance_as_read share
// it, so both count a transaction alike.
void Figures::count_transaction(std::size_t i,
                                PostedTransaction& posted) const {
  const RecordList<Transaction>& journal = books_.transactions;
  if (!posted.plain_amount) {
    posted.amount =
        count_amount(journal.field(i, kAmount), std::nullopt, places_).value;
  }
  const std::string_view cycle = journal.field(i, kCycle);
  // An unreadable cycle becomes 0, which fails the range test, so it leaves the cycle unset just
  // as 13 or 1.5 does.
  const float cycle_value = field_value(cycle).value_or(0.0F);
  if (cycle_value >= 1.0F && cycle_value <= 12.0F && whole_value(cycle_value)) {
    posted.cycle = static_cast<int>(cycle_value);
  }
  posted.plus_line = side_line(journal.field(i, kPlusAccount));
  posted.minus_line = side_line(journal.field(i, kMinusAccount));
}

std::string Figures::not_exportable(
    const PostedTransaction& transaction) const {
  const auto field = [&](TransactionField n) {
    return books_.transactions.field(
        static_cast<std::size_t>(transaction.number - 1), n);
  };
  std::string reasons;
  const auto add = [&](const std::string& reason) {
    if (!reasons.empty()) reasons += "; ";
    reasons += reason;
  };
  if (!transaction.date) {
    add("date " + quoted_field(field(kDate)) + " is not a date");
  }
  const auto side_reason = [&](EntrySide side, std::string_view number,
                               const std::optional<int>& line,
                               bool through_damage) {
    // Blank is tested first because a blank side has no line either and would otherwise be told as
    // not on file.
    if (blank_side(number)) {
      add(describe(SideProblem::kBlank, side, number));
    } else if (!line) {
      add(describe(SideProblem::kNotOnFile, side, number));
    } else if (through_damage) {
      add(describe(SideProblem::kDamagedEntry, side, number,
                   accounts_[static_cast<std::size_t>(*line)].index_position));
    }
  };
  side_reason(EntrySide::kPlus, field(kPlusAccount), transaction.plus_line,
              transaction.plus_damaged);
  side_reason(EntrySide::kMinus, field(kMinusAccount), transaction.minus_line,
              transaction.minus_damaged);
  return reasons;
}

std::string Figures::money(const Amount& amount) const {
  return amount.text(places_);
}

void Figures::append_money(std::string& out, const Amount& amount) const {
  amount.append_text(out, places_);
}

TrialBalance Figures::opened_balance(int through_cycle) const {
  TrialBalance balance;
  balance.through_cycle = through_cycle;
  balance.accounts.resize(accounts_.size());
  Amount openings;
  for (std::size_t line = 0; line < accounts_.size(); ++line) {
    balance.accounts[line].account = static_cast<int>(line);
    balance.accounts[line].opening = accounts_[line].opening;
    openings += accounts_[line].opening;
  }
  // The counterpart of all openings, which makes them add up to zero: openings of 500 and -200
  // give an equity of -300.
  balance.opening_equity.opening = -openings;
  return balance;
}

void Figures::post(TrialBalance& balance, const PostedTransaction& posted) {
  // Each amount goes once to a plus and once to a minus, on the not-on-file line if need be, so a
  // posting never upsets the balance. Both sides may be the same line, which then counts two
  // postings.
  const auto line_of = [&](const std::optional<int>& line) -> BalanceLine& {
    return line ? balance.accounts[static_cast<std::size_t>(*line)]
                : balance.not_on_file;
  };
  BalanceLine& plus = line_of(posted.plus_line);
  plus.plus += posted.amount;
  ++plus.postings;
  BalanceLine& minus = line_of(posted.minus_line);
  minus.minus += posted.amount;
  ++minus.postings;
}

// Must run once, after the last posting, since the totals are added to and not reset. The closings
// sum to zero, so the two totals agree: closings of 700, -200 and -500 give 700 on both sides.
void Figures::close(TrialBalance& balance) {
  const auto close_line = [&](BalanceLine& line) {
    line.closing = line.opening + line.plus - line.minus;
    if (line.closing.negative()) {
      balance.credit_total -= line.closing;
    } else {
      balance.debit_total += line.closing;
    }
  };
  for (BalanceLine& line : balance.accounts) close_line(line);
  close_line(balance.not_on_file);
  close_line(balance.opening_equity);
}

TrialBalance Figures::trial_balance(int through_cycle,
                                    bool exported_only) const {
  TrialBalance balance = opened_balance(through_cycle);
  for (const PostedTransaction& transaction : transactions_) {
    if (!transaction.within_cycle(through_cycle)) continue;
    if (exported_only && !transaction.exportable()) continue;
    post(balance, transaction);
  }
  close(balance);
  return balance;
}

// Gives the balance from the records, one transaction at a time, and so needs no kept journal.
// Dates and damage are left unset, as posting does not read them.
TrialBalance Figures::trial_balance_as_read(int through_cycle) const {
  TrialBalance balance = opened_balance(through_cycle);
  const RecordList<Transaction>& journal = books_.transactions;
  for (std::size_t i = 0; i < journal.size(); ++i) {
    PostedTransaction posted;
    const std::optional<PlainDecimal> plain =
        Amount::read_plain(journal.field(i, kAmount));
    posted.plain_amount = plain.has_value();
    if (plain) posted.amount = plain->value;
    count_transaction(i, posted);
    if (posted.within_cycle(through_cycle)) post(balance, posted);
  }
  close(balance);
  return balance;
}

std::optional<int> Figures::look_up(std::string_view typed_number) const {
  const std::optional<float> value = account_number_value(typed_number);
  if (!value) return std::nullopt;
  // Walks in index order, not listing order, so of several entries with the number typed the first
  // one in the index is found.
  for (std::size_t position = 0; position < line_of_position_.size();
       ++position) {
    const ChartAccount& line =
        accounts_[static_cast<std::size_t>(line_of_position_[position])];
    if (line.number && *line.number == *value) {
      return line_of_position_[position];
    }
  }
  return std::nullopt;
}

// The rows follow the journal's order, not the dates, and each carries the balance after it.
Activity Figures::activity(int account) const {
  Activity activity;
  activity.account = account;
  activity.opening = accounts_[static_cast<std::size_t>(account)].opening;
  Amount balance = activity.opening;
  for (const PostedTransaction& transaction : transactions_) {
    const bool on_plus = transaction.plus_line == account;
    const bool on_minus = transaction.minus_line == account;
    if (!on_plus && !on_minus) continue;
    ActivityRow row;
    row.transaction = transaction.number;
    row.on_plus = on_plus;
    row.on_minus = on_minus;
    const Transaction& record = stored(transaction);
    if (on_plus) {
      row.plus = transaction.amount;
      // When both sides are this account, the other account is the account itself; the row then
      // shows the amount as plus and as minus, and the balance does not move.
      row.other_account = transaction.minus_line;
      row.other_number = record.minus_account;
    }
    if (on_minus) {
      row.minus = transaction.amount;
      if (!on_plus) {
        row.other_account = transaction.plus_line;
        row.other_number = record.plus_account;
      }
    }
    balance += row.plus;
    balance -= row.minus;
    row.balance = balance;
    activity.rows.push_back(std::move(row));
  }
  activity.closing = balance;
  return activity;
}

// A side without a line gets the name of the not-on-file line, where the trial balance sums its
// amount.
std::string_view Figures::side_name(const std::optional<int>& line) const {
  if (!line) return kNotOnFileLine;
  return accounts_[static_cast<std::size_t>(*line)].account.name();
}

}  // namespace tallix
