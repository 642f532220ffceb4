/*
 * Works out the chart and the posted transactions from the loaded books once, in the constructor;
 * the other methods only read them. An account is known by two numbers: its position in the index,
 * from 1, and its line in the chart sorted by account number, from 0. line_of_position_ leads from
 * the first to the second, and transactions keep chart lines. Balances are signed, with debits
 * above zero and credits below. An account number finds the first index entry that has it, here
 * and in look_up alike.
 */
#include "reports/figures/figures.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "books/account_names.hpp"
#include "machine/error_stop.hpp"
#include "machine/number_text.hpp"

namespace tallix {

namespace {

// The word must match exactly; any other gives kNone, whose opening balance keeps its sign as an
// asset's does.
AccountKind kind_of(std::string_view type_word) {
  if (type_word == "ASSET") return AccountKind::kAsset;
  if (type_word == "LIABILITY") return AccountKind::kLiability;
  if (type_word == "INCOME") return AccountKind::kIncome;
  if (type_word == "EXPENSE") return AccountKind::kExpense;
  return AccountKind::kNone;
}

bool is_blank_text(std::string_view text) {
  // The length 2 is needed: without it the text would end at the zero byte and only blanks would
  // be looked for.
  return text.find_first_not_of(std::string_view(" \0", 2)) ==
         std::string_view::npos;
}

// A record number that reads as a whole number from 1 to the count.
int whole_record_number(const std::string& text, int count) {
  // 0 stands for no record, which is free because records count from 1. The range is checked
  // before the cast, since a float beyond the range of int has no defined result there.
  const std::optional<float> value = numeric_value_in_range(text);
  if (!value || *value < 1.0F || *value > static_cast<float>(count) ||
      std::floor(*value) != *value) {
    return 0;
  }
  return static_cast<int>(*value);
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

CountedAmount count_amount(const std::string& text, int places) {
  if (const std::optional<PlainDecimal> plain = Amount::read_plain(text)) {
    return CountedAmount{plain->value, true};
  }
  try {
    // Reached only when read_plain refuses the text. A value that from_binary refuses too counts
    // as 0, and plain = false lets the caller tell it from a written zero.
    const std::optional<Amount> read =
        Amount::from_binary(double_numeric_value(text), places);
    return CountedAmount{read.value_or(Amount{}), false};
  } catch (const ErrorStop&) {
    // The error is caught here so that one amount out of range does not end the building of all
    // the figures.
    return CountedAmount{Amount{}, false};
  }
}

}  // namespace

// 0 sets no limit. With 3, cycles 1 to 3 pass, and a transaction without a valid cycle does not.
bool PostedTransaction::within_cycle(int through_cycle) const {
  if (through_cycle == 0) return true;
  return cycle && *cycle <= through_cycle;
}

bool BalanceLine::has_amounts() const {
  // The postings are asked first: a line whose postings are all of amount 0 still counts as used.
  return postings > 0 || !opening.is_zero() || !plus.is_zero() ||
         !minus.is_zero() || !closing.is_zero();
}

// The order of the steps matters. The places come first because count_amount rounds to them, the
// chart is sorted before line_of_position_ is filled, and the transactions come last because each
// side is looked up through both.
Figures::Figures(LoadedBooks books) : books_(std::move(books)) {
  // The places: the most of any plain amount or beginning balance.
  for (const Account& account : books_.account_records) {
    if (const auto plain = Amount::read_plain(account.beginning_balance)) {
      // The places only grow: amounts of "10.5" and "3.25" give two.
      places_ = std::max(places_, plain->places);
    }
  }
  for (const Transaction& transaction : books_.transactions) {
    if (const auto plain = Amount::read_plain(transaction.amount)) {
      places_ = std::max(places_, plain->places);
    }
  }

  // The chart: one line per index entry.
  const int count = static_cast<int>(books_.index_entries.size());
  // One longer than the records, since record numbers start at 1 and slot 0 stays unused.
  std::vector<bool> record_held(books_.account_records.size() + 1, false);
  std::unordered_map<float, int> first_position;
  accounts_.reserve(books_.index_entries.size());
  for (int position = 1; position <= count; ++position) {
    const AccountFiles::IndexEntry& entry =
        books_.index_entries[static_cast<std::size_t>(position - 1)];
    ChartAccount line;
    line.index_position = position;
    line.index_number = entry.index_number;
    line.number = account_number_value(entry.index_number);
    int record = whole_record_number(entry.record_number, count);
    // The first entry to name a record keeps it. If positions 2 and 5 both name record 2, position
    // 5 is left with record number 0, and the beginning balance is not counted twice.
    if (record != 0 && record_held[static_cast<std::size_t>(record)]) {
      record = 0;
    }
    if (record != 0) {
      record_held[static_cast<std::size_t>(record)] = true;
      line.record_number = record;
      line.account =
          books_.account_records[static_cast<std::size_t>(record - 1)];
    }
    if (line.number) {
      line.type_word = account_type(*line.number);
      line.kind = kind_of(line.type_word);
      // try_emplace leaves an earlier entry alone: with the same number at positions 3 and 7 the
      // map keeps 3, and 7 is marked never_found. An entry without a record takes its number in
      // the same way.
      const auto [seen, first] =
          first_position.try_emplace(key_of(*line.number), position);
      line.never_found = !first;
    }
    if (record != 0) {
      const Amount beginning =
          count_amount(line.account.beginning_balance, places_).value;
      // The file's beginning balance of a liability or income account is turned round: 500 opens
      // at -500, on the credit side.
      const bool credit = line.kind == AccountKind::kLiability ||
                          line.kind == AccountKind::kIncome;
      line.opening = credit ? -beginning : beginning;
    }
    accounts_.push_back(std::move(line));
  }
  // Entries without a number go to the end. The stable sort leaves equal numbers in index order,
  // so the one the look-up finds stands first among them.
  std::stable_sort(accounts_.begin(), accounts_.end(),
                   [](const ChartAccount& a, const ChartAccount& b) {
                     if (!a.number || !b.number) {
                       return a.number.has_value() && !b.number.has_value();
                     }
                     return *a.number < *b.number;
                   });
  line_of_position_.assign(static_cast<std::size_t>(count), 0);
  for (std::size_t line = 0; line < accounts_.size(); ++line) {
    line_of_position_[static_cast<std::size_t>(accounts_[line].index_position -
                                               1)] = static_cast<int>(line);
  }

  // The transactions, each side through the look-up.
  const auto side = [&](const std::string& number) -> std::optional<int> {
    // The same test as in side_reason below, so a blank side is reported as blank and not as an
    // account missing from the file.
    if (is_blank_text(number)) return std::nullopt;
    const std::optional<float> value = account_number_value(number);
    if (!value) return std::nullopt;
    const auto found = first_position.find(key_of(*value));
    if (found == first_position.end()) return std::nullopt;
    return line_of_position_[static_cast<std::size_t>(found->second - 1)];
  };
  transactions_.reserve(books_.transactions.size());
  for (std::size_t i = 0; i < books_.transactions.size(); ++i) {
    const Transaction& stored = books_.transactions[i];
    PostedTransaction posted;
    posted.number = static_cast<int>(i) + 1;
    const CountedAmount amount = count_amount(stored.amount, places_);
    posted.amount = amount.value;
    posted.plain_amount = amount.plain;
    posted.cycle_value = numeric_value_in_range(stored.cycle).value_or(0.0F);
    // Only whole cycles from 1 to 12 count. 2.5 stays in cycle_value but gives no cycle, so a
    // trial balance with a cycle limit passes the transaction over.
    if (posted.cycle_value >= 1.0F && posted.cycle_value <= 12.0F &&
        std::floor(posted.cycle_value) == posted.cycle_value) {
      posted.cycle = static_cast<int>(posted.cycle_value);
    }
    posted.date = read_books_date(stored.date);
    posted.plus_line = side(stored.plus_account);
    posted.minus_line = side(stored.minus_account);
    // A damaged side keeps its line: the account still takes the posting in the balances, and only
    // the export is refused.
    posted.plus_damaged =
        posted.plus_line &&
        accounts_[static_cast<std::size_t>(*posted.plus_line)].record_number ==
            0;
    posted.minus_damaged =
        posted.minus_line &&
        accounts_[static_cast<std::size_t>(*posted.minus_line)].record_number ==
            0;
    const auto quoted = [](std::string_view text) {
      while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) {
        text.remove_suffix(1);
      }
      std::string out(1, '"');
      out += text;
      out += '"';
      return out;
    };
    std::vector<std::string> reasons;
    if (!posted.date)
      reasons.push_back("date " + quoted(stored.date) + " is not a date");
    // Gives one reason at most for a side, in the order blank, not on file, damaged. The line is
    // read only after the test that it is there.
    const auto side_reason = [&](const char* which, const std::string& number,
                                 const std::optional<int>& line, bool damaged) {
      if (is_blank_text(number)) {
        reasons.push_back(std::string(which) + " account is blank");
      } else if (!line) {
        reasons.push_back(std::string(which) + " account " + quoted(number) +
                          " is not on file");
      } else if (damaged) {
        reasons.push_back(
            std::string(which) + " account " + quoted(number) +
            " is reached through damaged index entry " +
            std::to_string(
                accounts_[static_cast<std::size_t>(*line)].index_position));
      }
    };
    side_reason("plus", stored.plus_account, posted.plus_line,
                posted.plus_damaged);
    side_reason("minus", stored.minus_account, posted.minus_line,
                posted.minus_damaged);
    // All reasons end up in one text, such as: date "13-01-1986" is not a date; minus account is
    // blank.
    for (std::size_t r = 0; r < reasons.size(); ++r) {
      if (r > 0) posted.not_exportable += "; ";
      posted.not_exportable += reasons[r];
    }
    transactions_.push_back(std::move(posted));
  }
}

std::string Figures::money(const Amount& amount) const {
  return amount.text(places_);
}

// The cycle limit and exported_only choose among transactions only; the opening balances always
// count in full.
TrialBalance Figures::trial_balance(int through_cycle,
                                    bool exported_only) const {
  TrialBalance balance;
  balance.through_cycle = through_cycle;
  // One line for each chart line in the same order, so plus_line and minus_line serve as indexes.
  // The size is fixed before line_of hands out references, which therefore stay good.
  balance.accounts.resize(accounts_.size());
  Amount openings;
  for (std::size_t line = 0; line < accounts_.size(); ++line) {
    balance.accounts[line].account = static_cast<int>(line);
    balance.accounts[line].opening = accounts_[line].opening;
    openings += accounts_[line].opening;
  }
  // A side without an account is gathered in not_on_file, so every transaction taken in adds its
  // amount to one plus and one minus.
  const auto line_of = [&](const std::optional<int>& line) -> BalanceLine& {
    return line ? balance.accounts[static_cast<std::size_t>(*line)]
                : balance.not_on_file;
  };
  for (const PostedTransaction& transaction : transactions_) {
    if (!transaction.within_cycle(through_cycle)) continue;
    if (exported_only && !transaction.exportable()) continue;
    BalanceLine& plus = line_of(transaction.plus_line);
    plus.plus += transaction.amount;
    ++plus.postings;
    BalanceLine& minus = line_of(transaction.minus_line);
    minus.minus += transaction.amount;
    ++minus.postings;
  }
  // The opposite of all openings together: 500 and -300 give -200, which brings the opening column
  // to zero.
  balance.opening_equity.opening = -openings;
  const auto close = [&](BalanceLine& line) {
    // Opening 100, plus 50 and minus 200 close at -50. Subtracting that raises credit_total by 50,
    // so both totals grow as positive numbers.
    line.closing = line.opening + line.plus - line.minus;
    if (line.closing.negative()) {
      balance.credit_total -= line.closing;
    } else {
      balance.debit_total += line.closing;
    }
  };
  for (BalanceLine& line : balance.accounts) close(line);
  // These two lines must be closed as well: with them all closings sum to zero, and the debit
  // total equals the credit total.
  close(balance.not_on_file);
  close(balance.opening_equity);
  return balance;
}

std::optional<int> Figures::look_up(std::string_view typed_number) const {
  const std::optional<float> value = account_number_value(typed_number);
  if (!value) return std::nullopt;
  // Goes by index position and not by chart line, and stops at the first match, as the
  // transactions' look-up does; what it returns is the chart line.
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

// Takes a chart line, not an account number or index position, and uses it as an index unchecked.
Activity Figures::activity(int account) const {
  Activity activity;
  activity.account = account;
  activity.opening = accounts_[static_cast<std::size_t>(account)].opening;
  Amount balance = activity.opening;
  for (const PostedTransaction& transaction : transactions_) {
    // An empty side never equals a line, so transactions missing an account do not show up here by
    // chance.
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
      row.other_account = transaction.minus_line;
      row.other_number = record.minus_account;
    }
    if (on_minus) {
      row.minus = transaction.amount;
      // With the account on both sides the row names the account itself as the other one, and plus
      // and minus cancel, leaving the balance as it was.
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
  // Without any rows this is the opening balance.
  activity.closing = balance;
  return activity;
}

std::string Figures::side_name(const std::optional<int>& line) const {
  if (!line) return std::string(kNotOnFileLine);
  return accounts_[static_cast<std::size_t>(*line)].account.name;
}

}  // namespace tallix
