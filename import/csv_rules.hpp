#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/files/extended_pattern.hpp"

namespace tallix {

// What a rule can give a row of the CSV. The currency, status, code and
// comment are taken and ignored: the books have one currency and no status
// or code.
enum class RowField {
  kDate,
  kDescription,
  kAmount,
  kAmountIn,
  kAmountOut,
  kAccount1,
  kAccount2,
  kBalance,
  kIgnored,
};

// The field a name in a rules file stands for ("date", "amount-in"; the
// currency, status, code and comment kIgnored), or none.
std::optional<RowField> row_field_named(std::string_view name);

// "account1 Assets:Bank", "description %2 %memo": a field given a value,
// in which %name and %N stand for a CSV field's text.
struct FieldAssignment {
  RowField field = RowField::kIgnored;
  std::string value;
  int line = 0;
};

// One pattern of an if block: a POSIX extended regular expression matched
// without case against the whole record (its fields joined by commas), or
// with a field reference, against that one field.
struct RecordMatcher {
  std::string field;  // the name or number after "%"; empty: whole record
  std::string pattern;
  std::optional<ExtendedPattern> regex;  // always there once read
  int line = 0;
};

// An if block: when any of its patterns matches, its assignments apply
// (over those of earlier blocks), and "skip" drops the row.
struct RuleBlock {
  std::vector<RecordMatcher> matchers;
  std::vector<FieldAssignment> assignments;
  bool skip = false;
};

// The rules of a CSV import, as hledger's CSV rules have them.
struct CsvRules {
  int skip = 0;  // records at the top that are no rows (a heading)
  char separator = ',';
  std::vector<std::string> field_names;  // the columns in order, lower case
  std::string date_format;               // empty: year-month-day
  char decimal_mark = 0;  // 0: inferred from each amount, as hledger does
  bool newest_first = false;
  std::vector<FieldAssignment> assignments;  // the top-level ones
  std::vector<RuleBlock> blocks;

  // The column (from 0) a field reference names: a number from 1, or a
  // name of the fields list; none when there is none.
  std::optional<std::size_t> column_of(std::string_view reference) const;
  // Whether the fields list names a column.
  bool names(std::string_view field) const;
};

// A fault of a rules file, by the file and line it is on.
struct RulesFault {
  std::string file;
  int line = 0;
  std::string text;  // the line at fault
  std::string why;
  bool unreadable = false;  // an included file that cannot be read
};

struct RulesRead {
  std::optional<CsvRules> rules;
  std::optional<RulesFault> fault;
};

// Gives the text of a file named by its path; none when it cannot be read.
using ReadRulesFile =
    std::function<std::optional<std::string>(const std::string& path)>;

// Reads a rules file, and any file it includes (by a path relative to the
// file that includes it). Any directive this import does not know is a
// fault of its line.
RulesRead read_csv_rules(std::string_view text, const std::string& path,
                         const ReadRulesFile& read_file);

// A field's value with its %name and %N references replaced by the texts
// of the record's fields (a reference to no field stays as written).
std::string interpolated(const CsvRules& rules, std::string_view value,
                         const std::vector<std::string>& fields);

}  // namespace tallix
