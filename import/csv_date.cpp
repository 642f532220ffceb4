/*
 * Reads a CSV date by walking a format and the text side by side, or by a fixed year-first pattern
 * when there is no format. A shared position moves through the text as pieces are read; the first
 * mismatch ends the reading with none. Both ways end in the same check that the day exists. A
 * separate function tests a format by itself, so that a bad one can be reported in words.
 */
#include "import/csv_date.hpp"

#include <array>

#include "import/plain_text.hpp"

namespace tallix {

namespace {

// In calendar order and lower case: the index plus 1 is the month.
constexpr std::array<std::string_view, 12> kMonths = {
    "jan", "feb", "mar", "apr", "may", "jun",
    "jul", "aug", "sep", "oct", "nov", "dec"};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Reads `least` to `most` digits at `at`; none when fewer are there.
std::optional<int> digits(std::string_view text, std::size_t& at, int least,
                          int most) {
  // The position has moved even when too few digits are found, so a caller must give up then.
  // Reading is greedy: one or two digits from "111" give 11 and leave "1".
  int value = 0;
  int count = 0;
  while (count < most && at < text.size() && is_digit(text[at])) {
    value = value * 10 + (text[at] - '0');
    ++at;
    ++count;
  }
  if (count < least) return std::nullopt;
  return value;
}

bool leap(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int days_in(int year, int month) {
  constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30,
                                         31, 31, 30, 31, 30, 31};
  // The month must be 1 to 12, as it indexes the table; checked() tests it before calling.
  return month == 2 && leap(year) ? 29
                                  : kDays[static_cast<std::size_t>(month - 1)];
}

std::optional<CalendarDate> checked(int year, int month, int day) {
  if (month < 1 || month > 12 || day < 1 || day > days_in(year, month)) {
    return std::nullopt;
  }
  return CalendarDate{year, month, day};
}

std::optional<CalendarDate> read_default(std::string_view text) {
  std::size_t at = 0;
  const std::optional<int> year = digits(text, at, 4, 4);
  if (!year || at >= text.size()) return std::nullopt;
  // The first mark found is required again after the month, so "2024-3/5" is refused.
  const char mark = text[at];
  if (mark != '-' && mark != '/' && mark != '.') return std::nullopt;
  ++at;
  const std::optional<int> month = digits(text, at, 1, 2);
  if (!month || at >= text.size() || text[at] != mark) return std::nullopt;
  ++at;
  const std::optional<int> day = digits(text, at, 1, 2);
  if (!day || at != text.size()) return std::nullopt;
  return checked(*year, *month, *day);
}

}  // namespace

std::string date_format_fault(std::string_view format) {
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') continue;
    const std::string_view rest = format.substr(i + 1);
    if (rest.starts_with("-m") || rest.starts_with("-d")) {
      // With the loop's own step this passes all three characters of "%-m" or "%-d".
      i += 2;
      continue;
    }
    if (!rest.empty() &&
        std::string_view("Ymdyb").find(rest[0]) != std::string_view::npos) {
      ++i;
      continue;
    }
    return "\"%" + std::string(rest.substr(0, rest.starts_with("-") ? 2 : 1)) +
           "\" is not a date piece this import reads (%Y %m %d %-m %-d %y %b)";
  }
  return {};
}

std::optional<CalendarDate> read_csv_date(std::string_view text,
                                          std::string_view format) {
  text = without_blanks(text);
  if (format.empty()) return read_default(text);
  int year = 0;
  // Month and day start at 0, which checked() refuses, so a format without one of them yields no
  // date.
  int month = 0;
  int day = 0;
  bool has_year = false;
  std::size_t at = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%' || i + 1 >= format.size()) {
      if (at >= text.size() || text[at] != format[i]) return std::nullopt;
      ++at;
      continue;
    }
    const bool short_form = format[i + 1] == '-' && i + 2 < format.size();
    const char piece = short_form ? format[i + 2] : format[i + 1];
    i += short_form ? 2 : 1;
    std::optional<int> value;
    switch (piece) {
      case 'Y':
        value = digits(text, at, 4, 4);
        if (value) year = *value;
        has_year = true;
        break;
      case 'y':
        value = digits(text, at, 2, 2);
        // 69 becomes 1969 and 68 becomes 2068.
        if (value) year = *value >= 69 ? 1900 + *value : 2000 + *value;
        has_year = true;
        break;
      case 'm':
        value = digits(text, at, short_form ? 1 : 2, 2);
        if (value) month = *value;
        break;
      case 'd':
        value = digits(text, at, short_form ? 1 : 2, 2);
        if (value) day = *value;
        break;
      case 'b': {
        // The position never passes the end of the text, so substr cannot throw. Fewer than three
        // characters left stop the loop before a letter is compared.
        const std::string_view name = text.substr(at, 3);
        for (std::size_t m = 0; m < kMonths.size() && name.size() == 3; ++m) {
          if (lower(name[0]) == kMonths[m][0] &&
              lower(name[1]) == kMonths[m][1] &&
              lower(name[2]) == kMonths[m][2]) {
            value = static_cast<int>(m) + 1;
          }
        }
        if (value) {
          month = *value;
          at += 3;
        }
        break;
      }
      default:
        return std::nullopt;
    }
    if (!value) return std::nullopt;
  }
  // Text left over is refused. The year needs its own flag because checked() sets no limits on it
  // and would let a year of 0 through.
  if (at != text.size() || !has_year) return std::nullopt;
  return checked(year, month, day);
}

}  // namespace tallix
