#include "import/row_values.hpp"

namespace tallix {

namespace {

std::optional<RowField> listed_field(const std::string& name) {
  struct Named {
    const char* name;
    RowField field;
  };
  constexpr Named kListed[] = {
      {"date", RowField::kDate},
      {"description", RowField::kDescription},
      {"amount", RowField::kAmount},
      {"amount-in", RowField::kAmountIn},
      {"amount-out", RowField::kAmountOut},
      {"account1", RowField::kAccount1},
      {"account2", RowField::kAccount2},
      {"balance", RowField::kBalance},
  };
  for (const Named& named : kListed) {
    if (name == named.name) return named.field;
  }
  return std::nullopt;
}

std::string trimmed(const std::string& text) {
  std::size_t first = 0;
  std::size_t end = text.size();
  while (first < end && (text[first] == ' ' || text[first] == '\t')) ++first;
  while (end > first && (text[end - 1] == ' ' || text[end - 1] == '\t')) {
    --end;
  }
  return text.substr(first, end - first);
}

bool matches(const CsvRules& rules, const RecordMatcher& matcher,
             const CsvRecord& record, const std::string& whole) {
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
  values[assignment.field] =
      trimmed(interpolated(rules, assignment.value, record.fields));
}

}  // namespace

std::optional<RowValues> row_values(const CsvRules& rules,
                                    const CsvRecord& record) {
  RowValues values;
  for (std::size_t i = 0; i < rules.field_names.size(); ++i) {
    const std::optional<RowField> field = listed_field(rules.field_names[i]);
    if (field) {
      values[*field] =
          i < record.fields.size() ? trimmed(record.fields[i]) : std::string();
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
      if (matches(rules, matcher, record, whole)) {
        any = true;
        break;
      }
    }
    if (!any) continue;
    if (block.skip) return std::nullopt;
    for (const FieldAssignment& assignment : block.assignments) {
      assign(rules, values, assignment, record);
    }
  }
  return values;
}

}  // namespace tallix
