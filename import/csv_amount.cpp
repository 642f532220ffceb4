#include "import/csv_amount.hpp"

#include <string>

namespace tallix {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// A currency sign or code: anything but digits, signs, marks and blanks.
bool currency_char(char c, char decimal_mark, char group_mark) {
  return !is_digit(c) && c != '-' && c != '+' && c != decimal_mark &&
         c != group_mark && !is_blank(c) && c != '(' && c != ')';
}

}  // namespace

std::optional<PlainDecimal> read_csv_amount(std::string_view text,
                                            char decimal_mark) {
  const char group_mark = decimal_mark == ',' ? '.' : ',';
  bool negative = false;
  bool signed_already = false;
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
  std::string plain = negative ? "-" : "";
  plain += whole.empty() ? "0" : whole;
  if (!fraction.empty()) plain += "." + fraction;
  if (plain.size() > 40) return std::nullopt;
  return Amount::read_plain(plain);
}

}  // namespace tallix
