#include "figures/model/calendar_date.hpp"

#include <array>

namespace tallix {

namespace {

// The earliest year every accounting tool the books are exported to takes
// (ledger reads none before it); an earlier one is a slip of typing such as
// 0986 for 1986.
constexpr int kEarliestYear = 1400;

// The digits at `at` as a number, `least` to `most` of them, moving past
// them; none for anything else.
std::optional<int> read_number(std::string_view text, std::size_t& at,
                               std::size_t least, std::size_t most) {
  int value = 0;
  std::size_t digits = 0;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
    if (++digits > most) return std::nullopt;
    value = value * 10 + (text[at] - '0');
    ++at;
  }
  if (digits < least) return std::nullopt;
  return value;
}

// A "-" or "/" at `at`, moving past it.
bool read_separator(std::string_view text, std::size_t& at) {
  if (at >= text.size() || (text[at] != '-' && text[at] != '/')) return false;
  ++at;
  return true;
}

// The digits of a value, `count` of them with zeros before, at `at`.
void put_digits(char* at, int value, int count) {
  for (int i = count - 1; i >= 0; --i) {
    at[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
}

// The day, when it is one of the calendar from the earliest year on.
std::optional<CalendarDate> date_of(int year, int month, int day) {
  if (month < 1 || month > 12 || year < kEarliestYear) return std::nullopt;
  if (day < 1 || day > days_in_month(year, month)) return std::nullopt;
  return CalendarDate{year, month, day};
}

}  // namespace

bool leap_year(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int days_in_month(int year, int month) {
  constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30,
                                         31, 31, 30, 31, 30, 31};
  if (month == 2 && leap_year(year)) return 29;
  return kDays[static_cast<std::size_t>(month - 1)];
}

std::optional<CalendarDate> read_books_date(std::string_view text) {
  // The form the transaction program writes, read at once.
  const auto digit = [&](std::size_t i) {
    return text[i] >= '0' && text[i] <= '9';
  };
  if (text.size() == 10 && text[2] == '-' && text[5] == '-' && digit(0) &&
      digit(1) && digit(3) && digit(4) && digit(6) && digit(7) && digit(8) &&
      digit(9)) {
    const auto value = [&](std::size_t i) { return text[i] - '0'; };
    const int month = value(0) * 10 + value(1);
    const int day = value(3) * 10 + value(4);
    const int year =
        value(6) * 1000 + value(7) * 100 + value(8) * 10 + value(9);
    return date_of(year, month, day);
  }
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  std::size_t at = 0;
  const std::optional<int> month = read_number(text, at, 1, 2);
  if (!month || !read_separator(text, at)) return std::nullopt;
  const std::optional<int> day = read_number(text, at, 1, 2);
  if (!day || !read_separator(text, at)) return std::nullopt;
  const std::optional<int> year = read_number(text, at, 4, 4);
  if (!year || at != text.size()) return std::nullopt;
  return date_of(*year, *month, *day);
}

std::string iso_date(const CalendarDate& date) {
  std::string text = "0000-00-00";
  put_digits(text.data(), date.year, 4);
  put_digits(text.data() + 5, date.month, 2);
  put_digits(text.data() + 8, date.day, 2);
  return text;
}

std::string books_date_text(const CalendarDate& date) {
  return date_text(date);
}

}  // namespace tallix
