#include "import/import_plan.hpp"

#include <algorithm>
#include <tuple>
#include <unordered_map>

#include "books/entry_rules.hpp"
#include "common/machine/cp437.hpp"
#include "common/machine/number_text.hpp"
#include "figures/export/names.hpp"
#include "figures/model/side_refusal.hpp"
#include "import/csv_amount.hpp"
#include "import/csv_date.hpp"
#include "import/row_values.hpp"
#include "import/utf8_to_cp437.hpp"

namespace tallix {

namespace {

constexpr std::size_t kAmountWidth = 9;
constexpr std::size_t kDescriptionWidth = 20;

bool all_digits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return c >= '0' && c <= '9';
  });
}

// The text with every blank and zero byte in it left out: " 12" is "12".
std::string without_any_blank(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c != ' ' && c != '\0') out += c;
  }
  return out;
}

// The accounts of the chart by their number and by their export name.
class AccountFinder {
 public:
  explicit AccountFinder(const Figures& figures) : figures_(figures) {
    const std::vector<std::string> names =
        export_account_names(figures, NameStyle::kJournal);
    for (std::size_t line = 0; line < names.size(); ++line) {
      by_name_.emplace(names[line], ChartLine(static_cast<int>(line)));
    }
  }

  // The chart line of an account number or export name; none when the
  // chart has no such account.
  std::optional<ChartLine> find(const std::string& name) const {
    if (all_digits(name)) return figures_.look_up(name);
    const auto found = by_name_.find(name);
    if (found == by_name_.end()) return std::nullopt;
    return found->second;
  }

 private:
  const Figures& figures_;
  std::unordered_map<std::string, ChartLine> by_name_;
};

// What a row read is ordered and matched by.
struct RowKey {
  CalendarDate date;
  Amount amount;  // signed, as the CSV gives it
  ImportedSides sides;
  std::optional<std::string> balance;  // the balance field, when named
};

// One row read, before the matching with the books.
struct ReadRow {
  Transaction transaction;
  RowKey key;
};

using MatchKey = std::tuple<CalendarDate, Amount, ChartLine, ChartLine>;

// The transactions on file by date, amount and accounts, for the rows to
// be matched with: each group of one key holds its transactions oldest
// first, each matched once, in one sorted list (a table of groups would
// take a node and a list of its own for each).
class TransactionsOnFile {
 public:
  explicit TransactionsOnFile(const Figures& figures) {
    entries_.reserve(figures.transactions().size());
    for (const PostedTransaction& posted : figures.transactions()) {
      if (!posted.date || !posted.plus_line || !posted.minus_line) continue;
      entries_.push_back(Entry{MatchKey{*posted.date, posted.amount,
                                        *posted.plus_line, *posted.minus_line},
                               posted.number, 0});
    }
    std::sort(entries_.begin(), entries_.end(),
              [](const Entry& a, const Entry& b) {
                return std::tie(a.key, a.number) < std::tie(b.key, b.number);
              });
  }

  // The number of the oldest transaction of the key not matched yet, now
  // matched; none when every one is.
  std::optional<int> match(const MatchKey& key) {
    const auto first =
        std::lower_bound(entries_.begin(), entries_.end(), key,
                         [](const Entry& entry, const MatchKey& wanted) {
                           return entry.key < wanted;
                         });
    if (first == entries_.end() || first->key != key) return std::nullopt;
    // The group's first entry counts how many of the group are matched.
    const auto next = first + first->matched;
    if (next == entries_.end() || next->key != key) return std::nullopt;
    ++first->matched;
    return next->number;
  }

 private:
  struct Entry {
    MatchKey key;
    int number = 0;
    std::ptrdiff_t matched = 0;
  };
  std::vector<Entry> entries_;
};

// Room for the rows of a CSV of that many lines, as far as the books could
// take them: the lists of rows never grow by copying themselves.
std::size_t rows_expected(std::string_view csv) {
  const auto lines =
      static_cast<std::size_t>(std::count(csv.begin(), csv.end(), '\n')) + 1;
  return std::min(lines, static_cast<std::size_t>(kMostTransactions) + 1);
}

class RowReader {
 public:
  RowReader(const Figures& figures, const CsvRules& rules,
            const ImportOptions& options)
      : figures_(figures),
        rules_(rules),
        options_(options),
        accounts_(figures),
        year_(options.year) {}

  // The row as a transaction; none with its faults added.
  std::optional<ReadRow> read(const CsvRecord& record, const RowValues& values,
                              std::vector<RowFault>& faults) const {
    const std::size_t faults_before = faults.size();
    const auto fault = [&](std::string text, std::string why) {
      faults.push_back(RowFault{record.line, std::move(text), std::move(why)});
    };
    ReadRow row;
    row.key.sides.csv_line = record.line;

    const std::string date_text = values[RowField::kDate].value_or("");
    const std::optional<CalendarDate> date =
        read_csv_date(date_text, rules_.date_format);
    if (!values[RowField::kDate]) {
      fault("", "the rules give no date");
    } else if (!date) {
      fault(date_text, rules_.date_format.empty()
                           ? "is not a date (YYYY-MM-DD)"
                           : "does not read as " + rules_.date_format);
    } else if (!read_books_date(books_date_text(*date))) {
      // Stored, the check would call it no date.
      fault(date_text, "is not a date the books hold (a year before 1400)");
    } else {
      row.key.date = *date;
      check_period(*date, date_text, fault);
    }

    const std::optional<PlainDecimal> amount = read_amount(values, fault);
    if (amount) row.key.amount = amount->value;

    // Account1 is the plus side of a positive amount, the minus side of a
    // negative one.
    const bool into_one = !amount || !amount->value.negative();
    const std::optional<ChartLine> one =
        read_account(values[RowField::kAccount1], "account1",
                     into_one ? EntrySide::kPlus : EntrySide::kMinus, fault);
    const std::optional<ChartLine> two =
        read_account(values[RowField::kAccount2], "account2",
                     into_one ? EntrySide::kMinus : EntrySide::kPlus, fault);
    if (faults.size() > faults_before) return std::nullopt;

    row.key.sides.plus_line = into_one ? *one : *two;
    row.key.sides.minus_line = into_one ? *two : *one;
    const ChartAccount& plus = figures_.account(row.key.sides.plus_line);
    const ChartAccount& minus = figures_.account(row.key.sides.minus_line);
    if (row.key.sides.plus_line == row.key.sides.minus_line) {
      fault("", describe(SideProblem::kSameAccount, EntrySide::kPlus,
                         *values[RowField::kAccount1]));
      return std::nullopt;
    }

    Transaction& transaction = row.transaction;
    transaction.description = utf8_to_cp437(
        values[RowField::kDescription].value_or(""), kDescriptionWidth);
    transaction.cycle =
        number_text(options_.cycle ? options_.cycle->value()
                                   : static_cast<float>(row.key.date.month));
    transaction.amount = stored_amount(*amount);
    transaction.date = books_date_text(row.key.date);
    transaction.plus_account = stored_number(plus);
    transaction.minus_account = stored_number(minus);
    return row;
  }

 private:
  template <typename Fault>
  void check_period(const CalendarDate& date, const std::string& text,
                    const Fault& fault) const {
    if (options_.cycle) return;
    if (year_ && date.year != *year_) {
      fault(text, "is not in the books' year " + std::to_string(*year_) +
                      " (--cycle N imports it into cycle N)");
      return;
    }
    const float current = figures_.books().master.current_cycle;
    if (!open_to_import(options_.closed, current,
                        static_cast<float>(date.month))) {
      fault(text, "falls in cycle " + std::to_string(date.month) +
                      ", which is closed (the current cycle is " +
                      without_any_blank(number_text(current)) + ")");
    }
  }

  // The amount: "amount", or "amount-in" less "amount-out".
  template <typename Fault>
  std::optional<PlainDecimal> read_amount(const RowValues& values,
                                          const Fault& fault) const {
    const auto read = [&](RowField field,
                          const char* name) -> std::optional<PlainDecimal> {
      const std::string& text = *values[field];
      const std::optional<PlainDecimal> read =
          read_csv_amount(text, rules_.decimal_mark);
      if (!read) fault(text, std::string(name) + " is not a number");
      return read;
    };
    const auto given = [&](RowField field) {
      return values[field] && !values[field]->empty();
    };
    std::optional<PlainDecimal> value;
    if (given(RowField::kAmount)) {
      value = read(RowField::kAmount, "amount");
    } else if (given(RowField::kAmountIn) || given(RowField::kAmountOut)) {
      std::optional<PlainDecimal> in = PlainDecimal{};
      std::optional<PlainDecimal> out = PlainDecimal{};
      if (given(RowField::kAmountIn)) {
        in = read(RowField::kAmountIn, "amount-in");
      }
      if (given(RowField::kAmountOut)) {
        out = read(RowField::kAmountOut, "amount-out");
      }
      if (!in || !out) return std::nullopt;
      if (!in->value.is_zero() && !out->value.is_zero()) {
        fault(*values[RowField::kAmountIn] + " / " +
                  *values[RowField::kAmountOut],
              "amount-in and amount-out both hold an amount");
        return std::nullopt;
      }
      value = PlainDecimal{in->value - out->value,
                           std::max(in->places, out->places)};
    } else {
      fault("", "the rules give no amount");
      return std::nullopt;
    }
    if (!value) return std::nullopt;
    if (const std::string text = stored_amount(*value);
        text.size() > kAmountWidth) {
      fault(text, "needs more than 9 characters");
      return std::nullopt;
    }
    return value;
  }

  // The amount as stored: its absolute value in plain digits and ".", in
  // the places the CSV gave it.
  static std::string stored_amount(const PlainDecimal& amount) {
    const Amount size = amount.value.negative() ? -amount.value : amount.value;
    return size.text(amount.places);
  }

  // The chart line of one side, by the entry rules: on file, not deleted,
  // no title on the plus side, and an account record behind its entry.
  template <typename Fault>
  std::optional<ChartLine> read_account(const std::optional<std::string>& name,
                                        const char* field, EntrySide side,
                                        const Fault& fault) const {
    if (!name || blank_side(*name)) {
      fault("", std::string("the rules give no ") + field);
      return std::nullopt;
    }
    const std::optional<ChartLine> line = accounts_.find(*name);
    if (const std::optional<std::string> refused =
            side_refusal(figures_, line, side, *name)) {
      fault("", *refused);
      return std::nullopt;
    }
    return line;
  }

  // The account number as a transaction stores it (4 characters).
  static std::string stored_number(const ChartAccount& account) {
    std::string number = without_any_blank(account.index_number);
    if (number.size() > 4) number = export_number(account);
    return number;
  }

  const Figures& figures_;
  const CsvRules& rules_;
  const ImportOptions& options_;
  AccountFinder accounts_;
  std::optional<int> year_;
};

}  // namespace

ImportPlan plan_import(const Figures& figures, const CsvRules& rules,
                       std::string_view csv, const ImportOptions& options) {
  ImportPlan plan;
  const RowReader reader(figures, rules, options);
  // The rows kept in two lists side by side, so that the transactions to
  // store are the list itself, never a copy of it.
  std::vector<Transaction> transactions;
  std::vector<RowKey> keys;
  transactions.reserve(rows_expected(csv));
  keys.reserve(rows_expected(csv));
  CsvReader records(csv, rules.separator);
  CsvRecord record;
  for (int skipped = 0; skipped < rules.skip && records.next(record);) {
    ++skipped;
  }
  while (records.next(record)) {
    OutOfTime out_of_time;
    if (options.seconds_now) {
      const double start = options.seconds_now();
      out_of_time = [&options, start] {
        return options.seconds_now() - start > options.most_seconds_per_row;
      };
    }
    const std::optional<RowValues> values =
        row_values(rules, record, out_of_time);
    if (!values) continue;
    if (values->matching_gave_up) {
      plan.faults.push_back(
          RowFault{record.line, "",
                   "the rules' patterns took over " +
                       without_any_blank(number_text(
                           static_cast<float>(options.most_seconds_per_row))) +
                       " s on this row: the matching gave up"});
      continue;
    }
    if (std::optional<ReadRow> row =
            reader.read(record, *values, plan.faults)) {
      if (rules.names("balance"))
        row->key.balance = (*values)[RowField::kBalance];
      transactions.push_back(std::move(row->transaction));
      row->key.sides.account1_side = row->key.amount.negative()
                                         ? TransactionSide::kMinus
                                         : TransactionSide::kPlus;
      keys.push_back(std::move(row->key));
    }
  }
  plan.csv_fault = records.fault();
  if (plan.csv_fault || !plan.faults.empty()) return plan;

  // Oldest first, as hledger orders them: a file newest first is turned
  // round, then the rows are kept in date order (equal dates as they came).
  if (rules.newest_first ||
      (keys.size() > 1 && keys.back().date < keys.front().date)) {
    std::reverse(transactions.begin(), transactions.end());
    std::reverse(keys.begin(), keys.end());
  }
  // The last balance is the one beside the newest row by date (the last of
  // equal dates, as hledger orders them), whatever its place in the file.
  std::optional<std::size_t> newest;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i].balance && (!newest || !(keys[i].date < keys[*newest].date))) {
      newest = i;
    }
  }
  if (newest) {
    const RowKey& key = keys[*newest];
    plan.last_balance = key.balance;
    plan.account1_line =
        key.amount.negative() ? key.sides.minus_line : key.sides.plus_line;
  }
  std::vector<std::size_t> order(keys.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&keys](std::size_t a, std::size_t b) {
                     return keys[a].date < keys[b].date;
                   });

  // Already on file: counted within each group of the same date, amount and
  // accounts, so that two real identical rows are both kept.
  TransactionsOnFile on_file(figures);
  std::vector<bool> kept(keys.size(), false);
  std::size_t kept_count = 0;
  for (const std::size_t i : order) {
    const RowKey& key = keys[i];
    const Amount size = key.amount.negative() ? -key.amount : key.amount;
    if (const std::optional<int> number = on_file.match(MatchKey{
            key.date, size, key.sides.plus_line, key.sides.minus_line})) {
      plan.on_file.push_back(RowOnFile{key.sides.csv_line, transactions[i],
                                       *number, key.sides.account1_side});
      ++plan.already_on_file;
      continue;
    }
    kept[i] = true;
    ++kept_count;
  }
  plan.sides.reserve(kept_count);
  std::vector<bool> kept_in_order(kept.size(), false);
  for (std::size_t n = 0; n < order.size(); ++n) {
    kept_in_order[n] = kept[order[n]];
    if (kept_in_order[n]) plan.sides.push_back(keys[order[n]].sides);
  }
  // The rows in date order, moved within the list: the row that comes n-th
  // is put in place n by following each cycle of the order. Moved into a
  // new list instead, every row would stand in two lists at once, and the
  // hole the first leaves raises the import's peak (by some 0.4 MiB at
  // capacity).
  for (std::size_t start = 0; start < order.size(); ++start) {
    if (order[start] == start) continue;
    Transaction held = std::move(transactions[start]);
    std::size_t at = start;
    while (order[at] != start) {
      const std::size_t from = order[at];
      transactions[at] = std::move(transactions[from]);
      order[at] = at;
      at = from;
    }
    transactions[at] = std::move(held);
    order[at] = at;
  }
  // Then the rows kept, closed up.
  std::size_t stored = 0;
  for (std::size_t n = 0; n < transactions.size(); ++n) {
    if (!kept_in_order[n]) continue;
    if (stored != n) transactions[stored] = std::move(transactions[n]);
    ++stored;
  }
  transactions.erase(transactions.begin() + static_cast<std::ptrdiff_t>(stored),
                     transactions.end());
  plan.to_store = std::move(transactions);

  const float count = figures.books().master.transaction_count;
  if (no_room_for(count, 0.0F, static_cast<int>(plan.to_store.size()), false)) {
    const auto room =
        static_cast<std::size_t>(std::max(0.0F, kMostTransactions - count));
    plan.faults.push_back(RowFault{
        plan.sides[room].csv_line, "",
        "no room: the books hold " + without_any_blank(number_text(count)) +
            " transactions and " + std::to_string(plan.to_store.size()) +
            " more would pass 9999"});
  }
  return plan;
}

}  // namespace tallix
