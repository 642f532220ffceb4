/*
 * Turns the text of a field into a float or an Amount, taking a short way for plain texts and
 * leaving the rest to the general numeric reading.
 */
#include "figures/model/field_values.hpp"

#include "common/machine/number_text.hpp"

namespace tallix {

std::optional<float> field_value(std::string_view text) {
  std::size_t first = 0;
  std::size_t end = text.size();
  while (first < end && (text[first] == ' ')) ++first;
  // NUL bytes are dropped at the end only, blanks at both ends.
  while (end > first && (text[end - 1] == ' ' || text[end - 1] == '\0')) {
    --end;
  }
  // Seven digits reach 9,999,999, below 2^24, so the float holds the value exactly. A blank text
  // has no digits left and goes to the numeric reading.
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

Amount counted_amount(std::string_view text,
                      const std::optional<PlainDecimal>& plain, int places) {
  if (plain) return plain->value;
  // A value beyond the number range reads as infinite, which gives no
  // amount.
  return Amount::from_binary(double_numeric_value(text), places)
      .value_or(Amount{});
}

Amount counted_amount(std::string_view text, int places) {
  return counted_amount(text, Amount::read_plain(text), places);
}

}  // namespace tallix
