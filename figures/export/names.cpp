#include "figures/export/names.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <set>
#include <unordered_map>

#include "common/machine/cp437.hpp"
#include "common/machine/number_text.hpp"
#include "common/records/field_text.hpp"

namespace tallix {

namespace {

std::string_view root_of(const ChartAccount& account) {
  if (account.equity) return "Equity";
  switch (account.kind) {
    case AccountKind::kAsset:
      return "Assets";
    case AccountKind::kLiability:
      return "Liabilities";
    case AccountKind::kIncome:
      return "Income";
    case AccountKind::kExpense:
      return "Expenses";
    case AccountKind::kNone:
      break;
  }
  return "Assets:Unclassified";
}

// Code page 437 letters above the ASCII ones: the accented Latin letters,
// the Greek letters and the ordinal marks.
bool cp437_letter(std::uint8_t code) {
  return (code >= 128 && code <= 154) || code == 159 ||
         (code >= 160 && code <= 167) || (code >= 224 && code <= 235) ||
         code == 237 || code == 238;
}

bool ascii_letter_or_digit(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         (c >= '0' && c <= '9');
}

// A blank of a name: the blank, the zero byte and the no-break blank (code
// 255), which hledger also takes as a blank, so that two of them would end
// the name there.
bool name_blank(char c) {
  return c == ' ' || c == '\0' || static_cast<std::uint8_t>(c) == 255;
}

// A journal name part added to `out`: ":" becomes ".", ";" becomes ",",
// runs of blanks one blank, none at either end.
void append_journal_part(std::string& out, std::string_view cp437) {
  const std::size_t start = out.size();
  bool blank = false;
  for (const char c : cp437) {
    if (name_blank(c)) {
      blank = out.size() > start;
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    const char shown = c == ':' ? '.' : c == ';' ? ',' : c;
    // Printable ASCII is the same in UTF-8: nearly every byte of a name.
    if (shown >= ' ' && shown <= '~') {
      out += shown;
    } else {
      append_cp437_as_utf8(out, std::string_view(&shown, 1));
    }
  }
}

// A beancount name part: letters and digits kept, every run of anything
// else one "-", none at either end.
std::string beancount_part(std::string_view cp437) {
  std::string out;
  bool dash = false;
  for (const char c : cp437) {
    const auto code = static_cast<std::uint8_t>(c);
    const bool keep = ascii_letter_or_digit(c) || cp437_letter(code);
    if (!keep) {
      dash = !out.empty();
      continue;
    }
    if (dash) out += '-';
    dash = false;
    append_cp437_as_utf8(out, std::string_view(&c, 1));
  }
  return out;
}

// The texts of the numbers named so far. Four digits, as nearly every
// number is, are kept in a table; any other text in a set.
class NumbersUsed {
 public:
  // Whether the text is new (it is kept from now on).
  bool add(const std::string& number) {
    if (number.size() == 4 &&
        std::all_of(number.begin(), number.end(),
                    [](char c) { return c >= '0' && c <= '9'; })) {
      const auto value = static_cast<std::size_t>(std::stoi(number));
      const bool added = !four_digits_[value];
      four_digits_[value] = true;
      return added;
    }
    return others_.insert(number).second;
  }

 private:
  std::vector<bool> four_digits_ = std::vector<bool>(10000, false);
  std::set<std::string> others_;
};

// The names given so far, as positions in the list of names, found by
// their hash: open addressing in a table of more than twice as many slots
// as names, so that a free slot always ends a search.
class NamesGiven {
 public:
  NamesGiven(const std::vector<std::string>& names, std::size_t most)
      : names_(names), slots_(std::bit_ceil(2 * most + 2), kFree) {}

  bool contains(std::string_view name) const {
    for (std::size_t at = first_slot(name);; at = next_slot(at)) {
      if (slots_[at] == kFree) return false;
      if (names_[slots_[at]] == name) return true;
    }
  }

  // The name at `position` of the list is given from now on.
  void add(std::size_t position) {
    std::size_t at = first_slot(names_[position]);
    while (slots_[at] != kFree) at = next_slot(at);
    slots_[at] = position;
  }

 private:
  static constexpr std::size_t kFree = SIZE_MAX;

  std::size_t first_slot(std::string_view name) const {
    return std::hash<std::string_view>{}(name) & (slots_.size() - 1);
  }
  std::size_t next_slot(std::size_t at) const {
    return (at + 1) & (slots_.size() - 1);
  }

  const std::vector<std::string>& names_;
  std::vector<std::size_t> slots_;
};

}  // namespace

std::string field_utf8(std::string_view field) {
  std::string text;
  append_field_utf8(text, field);
  return text;
}

void append_field_utf8(std::string& out, std::string_view field) {
  append_cp437_as_utf8(out, trimmed_field(field));
}

std::string export_number(const ChartAccount& account) {
  if (!account.number) return field_utf8(account.index_number);
  const float value = *account.number;
  if (value >= 0.0F && value <= 9999.0F && std::floor(value) == value) {
    std::string digits = std::to_string(static_cast<int>(value));
    return std::string(4 - std::min<std::size_t>(4, digits.size()), '0') +
           digits;
  }
  std::string text = number_text(value);
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

// How often a taken name adds its record number before a count is added.
constexpr int kMostRecordRepeats = 3;

std::vector<std::string> export_account_names(const Figures& figures,
                                              NameStyle style) {
  std::vector<std::string> names;
  names.reserve(figures.accounts().size());
  // The numbers named so far: a number already used (also one beyond the
  // number range, given twice) adds the record number.
  NumbersUsed numbers_used;
  // Every name given so far. Two texts can come out as one name (blanks,
  // ":" and ";" are changed, beancount keeps letters and digits only, a
  // name may hold "(record 4)" as typed): a name already given adds the
  // record number again until it is one of its own (at most
  // kMostRecordRepeats times, then a count), so that no two accounts ever
  // meet in one.
  NamesGiven given(names, figures.accounts().size());
  std::unordered_map<std::string, int> counts;
  for (const ChartAccount& account : figures.accounts()) {
    const std::string number = export_number(account);
    const bool used_before = !numbers_used.add(number) || account.never_found;
    // The number in code page 437: a number beyond the range is the index
    // entry's text as stored, which may hold anything.
    const std::string_view number_cp437 =
        account.number ? std::string_view(number) : account.index_number;
    std::string last;
    if (style == NameStyle::kJournal) {
      append_journal_part(last, number_cp437);
      const std::size_t number_end = last.size();
      last += ' ';
      append_journal_part(last, account.account.name());
      if (last.size() == number_end + 1) last.pop_back();
    } else {
      std::string part(number_cp437);
      part += ' ';
      part += account.account.name();
      last = beancount_part(part);
    }
    const auto add_record = [&] {
      if (style == NameStyle::kJournal) {
        if (!last.empty()) last += ' ';
        last += "(record ";
        last += std::to_string(account.record_number);
        last += ')';
      } else {
        if (!last.empty()) last += '-';
        last += 'R';
        last += std::to_string(account.record_number);
      }
    };
    if (used_before || last.empty()) add_record();
    // A beancount part begins with a capital letter or a digit.
    if (style == NameStyle::kBeancount &&
        (!ascii_letter_or_digit(last.front()) ||
         (last.front() >= 'a' && last.front() <= 'z'))) {
      last = "N" + last;
    }
    std::string name(root_of(account));
    name += ':';
    const std::size_t root_end = name.size();
    name += last;
    for (int repeats = 0; repeats < kMostRecordRepeats && given.contains(name);
         ++repeats) {
      add_record();
      name.resize(root_end);
      name += last;
    }
    if (given.contains(name)) {
      // Accounts reached through one record (a damaged index) would make
      // the name grow by the record number with each of them, and the
      // search for a free one with it: a count after the name keeps them
      // apart instead, each search starting where the last one stopped.
      int& count = counts[name];
      const std::string base = name;
      do {
        name = base;
        name += style == NameStyle::kJournal ? ' ' : '-';
        name += std::to_string(++count + 1);
      } while (given.contains(name));
    }
    names.push_back(std::move(name));
    given.add(names.size() - 1);
  }
  return names;
}

std::string_view opening_equity_name(NameStyle style) {
  return style == NameStyle::kJournal ? "Equity:Opening Balances"
                                      : "Equity:Opening-Balances";
}

CalendarDate openings_date(const Figures& figures, const CalendarDate& today) {
  std::optional<CalendarDate> earliest;
  for (const PostedTransaction& transaction : figures.transactions()) {
    if (transaction.date && (!earliest || *transaction.date < *earliest)) {
      earliest = transaction.date;
    }
  }
  if (!earliest) return today;
  // The first of its month: a closed year's openings then come before
  // anything the new year dates.
  return CalendarDate{earliest->year, earliest->month, 1};
}

std::string export_currency(const ExportOptions& options, NameStyle style) {
  if (!options.currency.empty()) return options.currency;
  return style == NameStyle::kJournal ? "$" : "USD";
}

}  // namespace tallix
