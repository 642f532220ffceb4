#include "figures/model/chart.hpp"

#include <algorithm>

#include "books/account_names.hpp"
#include "books/entry_rules.hpp"
#include "figures/model/field_values.hpp"

namespace tallix {

namespace {

using enum AccountField;
using enum IndexField;

// A record number that reads as a whole number from 1 to the count.
int whole_record_number(std::string_view text, int count) {
  const std::optional<float> value = field_value(text);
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

std::optional<ChartLine> line_or_none(int line) {
  if (line < 0) return std::nullopt;
  return ChartLine(line);
}

}  // namespace

Chart::Chart(const LoadedBooks& books,
             const std::vector<std::optional<Amount>>& beginning, int places) {
  const RecordList<Account>& records = books.account_records;
  const RecordList<IndexEntry>& index = books.index_entries;

  // One line per index entry, in listing order: by number, equal numbers in
  // index order, numbers beyond the range last.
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
      ++direct_table[static_cast<std::size_t>(*number) + 1];
    }
    for (std::size_t n = 1; n < direct_table.size(); ++n) {
      direct_table[n] += direct_table[n - 1];
    }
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
    if (!number) break;
    listed_numbers_.push_back(key_of(*number));
  }
  first_line_direct_ = std::move(direct_table);
  first_line_direct_.assign(kDirect, -1);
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
      line.equity = line.kind == AccountKind::kLiability &&
                    books.equity_range &&
                    books.equity_range->holds(*line.number);
      line.never_found =
          first_line_of(*line.number) != ChartLine(line_of_position_[at]);
    }
    if (record != 0) {
      const auto r = static_cast<std::size_t>(record - 1);
      const Amount counted =
          beginning[r] ? *beginning[r]
                       : counted_amount(records.field(r, kBeginningBalance),
                                        std::nullopt, places);
      line.opening = credit_kind(line.kind) ? -counted : counted;
    }
  }
}

std::optional<ChartLine> Chart::first_line_of(float value) const {
  if (direct(value)) {
    return line_or_none(first_line_direct_[static_cast<std::size_t>(value)]);
  }
  const auto found = std::lower_bound(listed_numbers_.begin(),
                                      listed_numbers_.end(), key_of(value));
  if (found == listed_numbers_.end() || *found != key_of(value)) {
    return std::nullopt;
  }
  return ChartLine(static_cast<int>(found - listed_numbers_.begin()));
}

std::optional<ChartLine> Chart::side_line(std::string_view number) const {
  // One to four digits, as nearly every side is, find their line in the
  // table at once: the value they read as, found the same way.
  std::size_t first = 0;
  std::size_t end = number.size();
  while (first < end && number[first] == ' ') ++first;
  while (end > first && (number[end - 1] == ' ' || number[end - 1] == '\0')) {
    --end;
  }
  if (end - first >= 1 && end - first <= 4) {
    std::size_t value = 0;
    bool digits = true;
    for (std::size_t i = first; i < end && digits; ++i) {
      digits = number[i] >= '0' && number[i] <= '9';
      value = value * 10 + static_cast<std::size_t>(number[i] - '0');
    }
    if (digits) return line_or_none(first_line_direct_[value]);
  }
  if (blank_side(number)) return std::nullopt;
  const std::optional<float> value = field_value(number);
  if (!value) return std::nullopt;
  return first_line_of(*value);
}

std::optional<ChartLine> Chart::look_up(std::string_view typed_number) const {
  const std::optional<float> value = account_number_value(typed_number);
  if (!value) return std::nullopt;
  for (const int line : line_of_position_) {
    const ChartAccount& account = accounts_[static_cast<std::size_t>(line)];
    if (account.number && *account.number == *value) return ChartLine(line);
  }
  return std::nullopt;
}

std::string_view Chart::side_name(const std::optional<ChartLine>& line) const {
  if (!line) return kNotOnFileLine;
  return (*this)[*line].account.name();
}

}  // namespace tallix
