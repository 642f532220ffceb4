/*
 * Reads a rules file line by line into CsvRules, and later puts a record's fields into the values
 * those rules give. RulesReader keeps one set of rules, one include count and one list of values
 * still to be checked for the main file and its includes, so an included file acts much as if its
 * lines stood in place of the include, though an if block ends with its file. Once all is read,
 * check_references tests the references against the finished fields list. The first fault stops
 * the reading and is returned in place of rules. Both the check and interpolated resolve
 * references through column_of.
 */
#include "import/csv_rules.hpp"

#include <map>
#include <utility>

#include "common/machine/whole_number.hpp"
#include "import/csv_date.hpp"
#include "import/plain_text.hpp"

namespace tallix {

namespace {

// Included files within included files stop here: a file that includes
// itself would never end.
constexpr int kMostIncludeDepth = 8;
// And all the includes of a rules file together: six files each including
// the next forty times would be read 40^5 times within that depth.
constexpr int kMostIncludes = 100;

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// A letter outside ASCII ("%unicöde") is a byte of a UTF-8 sequence, each
// from 0x80 on.
bool reference_char(char c) {
  // The hyphen belongs to a name, so "%amount-in" is one reference, and "%date-%memo" looks for a
  // field "date-".
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         static_cast<unsigned char>(c) >= 0x80;
}

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // Only ASCII letters change; the bytes of a UTF-8 letter stay as they are, so "É" and "é"
    // remain different names.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Without the blanks around it; a rules file's line may also end in the
// carriage return of a file written with CRLF line ends.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && (is_blank(text.back()) || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

// Every %reference of a value, for the check that each names a field.
std::vector<std::string> references(std::string_view value) {
  std::vector<std::string> found;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '%') continue;
    std::size_t end = i + 1;
    while (end < value.size() && reference_char(value[end])) ++end;
    if (end > i + 1) found.emplace_back(value.substr(i + 1, end - i - 1));
    i = end - 1;
  }
  return found;
}

class RulesReader {
 public:
  explicit RulesReader(const ReadRulesFile& read_file)
      : read_file_(read_file) {}

  RulesRead read(std::string_view text, const std::string& path) {
    if (!read_file_text(text, path, 0)) return RulesRead{std::nullopt, fault_};
    if (!check_references()) return RulesRead{std::nullopt, fault_};
    return RulesRead{std::move(rules_), std::nullopt};
  }

 private:
  struct Place {
    std::string file;
    int line = 0;
    std::string text;
  };

  // Returns false every time, so a caller can record the fault and leave in one statement; each
  // level above passes the false on up to read().
  bool fail(const Place& place, std::string why, bool unreadable = false) {
    fault_ = RulesFault{place.file, place.line, place.text, std::move(why),
                        unreadable};
    return false;
  }

  bool read_file_text(std::string_view text, const std::string& path,
                      int depth) {
    int number = 0;
    RuleBlock* block = nullptr;
    // Tells the two halves of a block apart: until the first indented rule, unindented lines are
    // more patterns; after it, an unindented line ends the block.
    bool block_has_assignments = false;
    Place block_place;  // the "if" line of the block
    // A block whose patterns have no indented rule under them would apply
    // nothing: hledger refuses it, and so does this import.
    const auto block_without_rules = [&] {
      // The fault names the if line, as the lack only shows later, at a blank line or the end of
      // the file.
      return fail(block_place,
                  "an if block needs an indented rule under its patterns");
    };
    while (!text.empty()) {
      const std::size_t end = text.find('\n');
      const std::string_view raw = text.substr(0, end);
      text = end == std::string_view::npos ? std::string_view()
                                           : text.substr(end + 1);
      ++number;
      const Place place{path, number, std::string(trimmed(raw))};
      const std::string_view line = trimmed(raw);
      if (line.empty()) {
        if (block != nullptr && !block_has_assignments) {
          return block_without_rules();
        }
        block = nullptr;
        continue;
      }
      // Comment lines are passed over before the block is looked at, so one between patterns or
      // rules does not end the block, and a pattern on a line of its own cannot start with one of
      // these characters.
      if (line.front() == '#' || line.front() == ';' || line.front() == '*') {
        continue;
      }
      const bool indented = is_blank(raw.front());
      // After "if", "COFFEE" and an indented "account2 Food", an unindented "skip 1" falls through
      // to be a directive, as a rule came before it; straight after "COFFEE" it would be one more
      // pattern.
      if (block != nullptr && (indented || !block_has_assignments)) {
        if (indented) {
          if (block->matchers.empty()) {
            return fail(place, "an if block needs a pattern before its rules");
          }
          block_has_assignments = true;
          if (!block_rule(*block, place, line)) return false;
          continue;
        }
        if (!add_matcher(*block, place, line)) return false;
        continue;
      }
      // Cleared before any include runs: the included file may add blocks to rules_.blocks, and a
      // vector that grows moves its elements, which would leave an old pointer dangling.
      block = nullptr;
      if (indented) {
        return fail(place, "an indented rule belongs inside an if block");
      }
      const std::size_t gap = line.find_first_of(" \t");
      const std::string word =
          lower(line.substr(0, std::min(gap, line.size())));
      const std::string_view rest = gap == std::string_view::npos
                                        ? std::string_view()
                                        : trimmed(line.substr(gap));
      if (word == "if") {
        rules_.blocks.emplace_back();
        block = &rules_.blocks.back();
        block_has_assignments = false;
        block_place = place;
        if (!rest.empty() && !add_matcher(*block, place, rest)) return false;
        continue;
      }
      if (word == "include") {
        if (!include(place, rest, path, depth)) return false;
        continue;
      }
      if (!directive(place, word, rest)) return false;
    }
    if (block != nullptr && !block_has_assignments) {
      return block_without_rules();
    }
    return true;
  }

  bool directive(const Place& place, const std::string& word,
                 std::string_view rest) {
    if (word == "skip") {
      // A bare skip counts as one record; a later skip replaces the count instead of adding to it.
      const std::optional<int> count =
          rest.empty() ? std::optional<int>(1) : whole_number(rest);
      if (!count) return fail(place, "skip needs a whole number");
      rules_.skip = *count;
      return true;
    }
    if (word == "separator") {
      if (rest == ",") {
        rules_.separator = ',';
      } else if (rest == ";") {
        rules_.separator = ';';
      } else if (lower(rest) == "tab") {
        rules_.separator = '\t';
      } else {
        return fail(place, "separator is one of , ; TAB");
      }
      return true;
    }
    if (word == "fields") return fields(place, rest);
    if (word == "date-format") {
      if (rest.empty()) return fail(place, "date-format needs a format");
      if (const std::string fault = date_format_fault(rest); !fault.empty()) {
        return fail(place, fault);
      }
      rules_.date_format = std::string(rest);
      return true;
    }
    if (word == "decimal-mark") {
      if (rest != "." && rest != ",") {
        return fail(place, "decimal-mark is . or ,");
      }
      rules_.decimal_mark = rest.front();
      return true;
    }
    if (word == "newest-first") {
      if (!rest.empty()) return fail(place, "newest-first takes no value");
      rules_.newest_first = true;
      return true;
    }
    if (const std::optional<RowField> field = row_field_named(word)) {
      // The value keeps its references as written, since the fields list may still come further
      // down or in another file; check_references looks at them at the end.
      rules_.assignments.push_back(
          FieldAssignment{*field, std::string(rest), place.line});
      pending_references_.push_back(PendingReference{place, std::string(rest)});
      return true;
    }
    return fail(place, "\"" + word + "\" is not a rule this import reads");
  }

  bool fields(const Place& place, std::string_view rest) {
    // A second fields list replaces the first whole, and references read earlier are checked
    // against the last one.
    rules_.field_names.clear();
    while (true) {
      const std::size_t comma = rest.find(',');
      std::string_view name = trimmed(rest.substr(0, comma));
      if (name.size() >= 2 && name.front() == '"' && name.back() == '"') {
        name = name.substr(1, name.size() - 2);
      }
      // An unnamed column keeps its place: "date,,amount" gives three names, the middle one empty,
      // so amount stays column 2 counted from 0.
      rules_.field_names.push_back(lower(name));
      if (comma == std::string_view::npos) break;
      rest = rest.substr(comma + 1);
    }
    if (rules_.field_names.size() == 1 && rules_.field_names.front().empty()) {
      return fail(place, "fields needs the names of the columns");
    }
    return true;
  }

  bool block_rule(RuleBlock& block, const Place& place, std::string_view line) {
    const std::size_t gap = line.find_first_of(" \t");
    const std::string word = lower(line.substr(0, std::min(gap, line.size())));
    const std::string_view rest = gap == std::string_view::npos
                                      ? std::string_view()
                                      : trimmed(line.substr(gap));
    if (word == "skip") {
      if (!rest.empty() && rest != "1") {
        return fail(place, "skip in an if block drops the row: no count");
      }
      block.skip = true;
      return true;
    }
    if (const std::optional<RowField> field = row_field_named(word)) {
      block.assignments.push_back(
          FieldAssignment{*field, std::string(rest), place.line});
      pending_references_.push_back(PendingReference{place, std::string(rest)});
      return true;
    }
    return fail(place, "\"" + word +
                           "\" is not a rule this import reads in an if "
                           "block");
  }

  // Takes a pattern from the if line or from a line of its own; both callers pass at least one
  // character, which front() needs.
  bool add_matcher(RuleBlock& block, const Place& place,
                   std::string_view line) {
    RecordMatcher matcher;
    matcher.line = place.line;
    if (line.front() == '&') {
      return fail(place, "patterns joined by & are not read by this import");
    }
    if (line.front() == '%') {
      std::size_t end = 1;
      while (end < line.size() && reference_char(line[end])) ++end;
      // With "%memo coffee shop", end stops at the blank after "memo", leaving "memo" as the field
      // and "coffee shop" as the pattern.
      matcher.field = lower(line.substr(1, end - 1));
      if (matcher.field.empty()) return fail(place, "% needs a field name");
      matcher.pattern = std::string(trimmed(line.substr(end)));
      // The % is put back so that check_references finds the name as it would in a value.
      pending_references_.push_back(
          PendingReference{place, "%" + matcher.field});
    } else {
      matcher.pattern = std::string(line);
    }
    std::string error;
    matcher.regex = ExtendedPattern::compile(matcher.pattern, error);
    if (!matcher.regex) {
      return fail(place, "\"" + matcher.pattern +
                             "\" is not a regular expression (" + error + ")");
    }
    block.matchers.push_back(std::move(matcher));
    return true;
  }

  bool include(const Place& place, std::string_view name,
               const std::string& from, int depth) {
    if (name.empty()) return fail(place, "include needs a file");
    // The main file is at depth 0, so files down to depth 8 are read, but an include inside one at
    // depth 8 is refused.
    if (depth >= kMostIncludeDepth) {
      return fail(place, "includes nest too deep (a file including itself?)");
    }
    std::string path(name);
    const std::size_t slash = from.rfind('/');
    if (path.front() != '/' && slash != std::string::npos) {
      // From "rules/bank.rules", "common.rules" becomes "rules/common.rules"; an absolute name, or
      // one included from a path with no slash, stays as given.
      path = from.substr(0, slash + 1) + path;
    }
    // Counted before the lookup of texts already read, so a repeated include uses up the limit
    // too: the 101st is refused.
    if (++includes_ > kMostIncludes) {
      return fail(place, "more than " + std::to_string(kMostIncludes) +
                             " includes in all (files that include each other "
                             "over and over?)");
    }
    // Each file is read from the disk once, however often it is included.
    auto found = texts_.find(path);
    if (found == texts_.end()) {
      std::optional<std::string> text = read_file_(path);
      if (!text) return fail(place, path + " cannot be read", true);
      found = texts_.emplace(path, std::move(*text)).first;
    }
    // A map leaves its elements in place as others are added, so the view of this text holds while
    // nested includes add theirs.
    return read_file_text(found->second, path, depth + 1);
  }

  bool check_references() {
    for (const PendingReference& pending : pending_references_) {
      for (const std::string& reference : references(pending.value)) {
        if (!rules_.column_of(reference)) {
          return fail(pending.place,
                      "%" + reference + " names no field of the fields list");
        }
      }
    }
    return true;
  }

  struct PendingReference {
    Place place;
    std::string value;
  };

  const ReadRulesFile& read_file_;
  int includes_ = 0;
  std::map<std::string, std::string> texts_;  // the files read, by path
  CsvRules rules_;
  std::vector<PendingReference> pending_references_;
  std::optional<RulesFault> fault_;
};

}  // namespace

std::optional<RowField> row_field_named(std::string_view name) {
  struct Named {
    std::string_view name;
    RowField field;
  };
  constexpr Named kFields[] = {
      {"date", RowField::kDate},
      {"description", RowField::kDescription},
      {"amount", RowField::kAmount},
      {"amount-in", RowField::kAmountIn},
      {"amount-out", RowField::kAmountOut},
      {"account1", RowField::kAccount1},
      {"account2", RowField::kAccount2},
      {"balance", RowField::kBalance},
      {"currency", RowField::kIgnored},
      {"status", RowField::kIgnored},
      {"code", RowField::kIgnored},
      {"comment", RowField::kIgnored},
  };
  // The match is exact, so the reader passes the word already in lower case.
  for (const Named& named : kFields) {
    if (named.name == name) return named.field;
  }
  return std::nullopt;
}

// A number is not held against the fields list: "%9" passes as column 8 even when fewer are named,
// while "%0" names no column. A name is compared in lower case, and of two equal names the first
// wins.
std::optional<std::size_t> CsvRules::column_of(
    std::string_view reference) const {
  if (const std::optional<int> number = whole_number(reference)) {
    if (*number >= 1) return static_cast<std::size_t>(*number - 1);
    return std::nullopt;
  }
  const std::string name = lower(reference);
  for (std::size_t i = 0; i < field_names.size(); ++i) {
    if (field_names[i] == name) return i;
  }
  return std::nullopt;
}

// Compares without lowering, so the field must come in lower case, as the stored names are.
bool CsvRules::names(std::string_view field) const {
  for (const std::string& name : field_names) {
    if (name == field) return true;
  }
  return false;
}

RulesRead read_csv_rules(std::string_view text, const std::string& path,
                         const ReadRulesFile& read_file) {
  return RulesReader(read_file).read(text, path);
}

std::string interpolated(const CsvRules& rules, std::string_view value,
                         const std::vector<std::string>& fields) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '%') {
      out += value[i];
      continue;
    }
    std::size_t end = i + 1;
    while (end < value.size() && reference_char(value[end])) ++end;
    const std::optional<std::size_t> column =
        rules.column_of(value.substr(i + 1, end - i - 1));
    // A lone % makes an empty reference, which could match an unnamed column, so its length is
    // tested too: "50% off" stays as it is.
    if (end > i + 1 && column) {
      // A short record adds nothing for a column it lacks, and the text put in is not searched
      // again for %.
      if (*column < fields.size()) out += fields[*column];
    } else {
      out.append(value.substr(i, end - i));
    }
    i = end - 1;
  }
  return out;
}

}  // namespace tallix
