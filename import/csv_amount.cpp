#include "import/csv_amount.hpp"

#include <string>

namespace tallix {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The decimal mark a text without a stated one has, as hledger infers it:
// of two kinds of mark the last; one mark alone is the decimal mark; the
// same mark more than once marks digit groups.
char inferred_decimal_mark(std::string_view text) {
  int points = 0;
  int commas = 0;
  char last = 0;
  for (const char c : text) {
    if (c == '.' || c == ',') {
      (c == '.' ? points : commas) += 1;
      last = c;
    }
  }
  if (points > 0 && commas > 0) return last;
  if (points == 1) return '.';
  if (commas == 1) return ',';
  return points > 1 ? ',' : '.';
}

// A currency sign or code: anything but digits, signs, marks and blanks.
bool currency_char(char c, char decimal_mark, char group_mark) {
  return !is_digit(c) && c != '-' && c != '+' && c != decimal_mark &&
         c != group_mark && !is_blank(c) && c != '(' && c != ')';
}

}  // namespace

std::optional<PlainDecimal> read_csv_amount(std::string_view text,
                                            char decimal_mark) {
  // "-%amount" of a field that is negative itself: "--60" is 60, as hledger
  // reads it.
  if (text.starts_with("--") && text.size() > 2 && text[2] != '-' &&
      text[2] != '+') {
    text.remove_prefix(2);
  }
  if (decimal_mark == 0) decimal_mark = inferred_decimal_mark(text);
  const char group_mark = decimal_mark == ',' ? '.' : ',';
  bool negative = false;
  bool signed_already = false;
  // "(5.00)" is a negative amount, as accountants write it.
  int parentheses = 0;
  bool currency_seen = false;
  std::string whole;
  std::string fraction;
  bool in_fraction = false;
  bool number_seen = false;
  bool number_done = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (is_digit(c)) {
      if (number_done) return std::nullopt;
      (in_fraction ? fraction : whole) += c;
      number_seen = true;
      continue;
    }
    if (number_seen && !number_done) {
      // A group mark stands between digits of the whole part only.
      const bool between_digits = i + 1 < text.size() && is_digit(text[i + 1]);
      if (c == group_mark && !in_fraction && between_digits) continue;
      if (c == decimal_mark && !in_fraction) {
        in_fraction = true;
        continue;
      }
      number_done = true;
    }
    if (!number_seen && c == decimal_mark && i + 1 < text.size() &&
        is_digit(text[i + 1])) {
      in_fraction = true;
      number_seen = true;
      continue;
    }
    if (c == '-' || c == '+') {
      if (signed_already || number_seen) return std::nullopt;
      signed_already = true;
      negative = c == '-';
      continue;
    }
    if (is_blank(c)) continue;
    if (c == '(' && !number_seen && parentheses == 0) {
      parentheses = 1;
      continue;
    }
    if (c == ')' && number_seen && parentheses == 1) {
      parentheses = 2;
      continue;
    }
    if (currency_char(c, decimal_mark, group_mark)) {
      // One currency sign or code, before or after the number.
      if (currency_seen &&
          !(i > 0 && currency_char(text[i - 1], decimal_mark, group_mark))) {
        return std::nullopt;
      }
      currency_seen = true;
      continue;
    }
    return std::nullopt;
  }
  if (whole.empty() && fraction.empty()) return std::nullopt;
  if (parentheses == 1) return std::nullopt;
  if (parentheses == 2) negative = !negative;
  std::string plain = negative ? "-" : "";
  plain += whole.empty() ? "0" : whole;
  if (!fraction.empty()) plain += "." + fraction;
  if (plain.size() > 40) return std::nullopt;
  return Amount::read_plain(plain);
}

}  // namespace tallix
