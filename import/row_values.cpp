/*
 * Builds the field texts of one CSV record in a single RowValues, written in stages so that a
 * later stage overwrites an earlier one. Both kinds of assignment go through assign, which
 * interpolates from the raw record, so no assignment sees what an earlier one stored. The if
 * blocks are tested against the record too, not against the values gathered so far.
 */
#include "import/row_values.hpp"

#include "import/plain_text.hpp"

namespace tallix {

namespace {

bool matches(const CsvRules& rules, const RecordMatcher& matcher,
             const CsvRecord& record, const std::string& whole) {
  // A named field with no column, or one past the record's end, is searched as empty text, so a
  // pattern that accepts empty text still matches.
  if (matcher.field.empty()) return matcher.regex->found_in(whole);
  const std::optional<std::size_t> column = rules.column_of(matcher.field);
  const std::string field = column && *column < record.fields.size()
                                ? record.fields[*column]
                                : std::string();
  return matcher.regex->found_in(field);
}

void assign(const CsvRules& rules, RowValues& values,
            const FieldAssignment& assignment, const CsvRecord& record) {
  if (assignment.field == RowField::kIgnored) return;
  values[assignment.field] = std::string(
      without_blanks(interpolated(rules, assignment.value, record.fields)));
}

}  // namespace

std::optional<RowValues> row_values(const CsvRules& rules,
                                    const CsvRecord& record,
                                    const OutOfTime& out_of_time) {
  RowValues values;
  for (std::size_t i = 0; i < rules.field_names.size(); ++i) {
    // A field name that is taken and ignored gives the row no value.
    const std::optional<RowField> field = row_field_named(rules.field_names[i]);
    if (field && *field != RowField::kIgnored) {
      // With five names and three fields, the last two get empty text, which counts as given,
      // unlike none.
      values[*field] = i < record.fields.size()
                           ? std::string(without_blanks(record.fields[i]))
                           : std::string();
    }
  }
  for (const FieldAssignment& assignment : rules.assignments) {
    assign(rules, values, assignment, record);
  }
  std::string whole;
  for (std::size_t i = 0; i < record.fields.size(); ++i) {
    if (i > 0) whole += ',';
    whole += record.fields[i];
  }
  for (const RuleBlock& block : rules.blocks) {
    bool any = false;
    for (const RecordMatcher& matcher : block.matchers) {
      // An empty function would throw if called, hence the first test. A search under way is not
      // interrupted.
      if (out_of_time && out_of_time()) {
        values.matching_gave_up = true;
        return values;
      }
      if (matches(rules, matcher, record, whole)) {
        any = true;
        break;
      }
    }
    if (!any) continue;
    // A skip discards what earlier blocks assigned, and later blocks are not tried.
    if (block.skip) return std::nullopt;
    for (const FieldAssignment& assignment : block.assignments) {
      assign(rules, values, assignment, record);
    }
  }
  return values;
}

}  // namespace tallix
