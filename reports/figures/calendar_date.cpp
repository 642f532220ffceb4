#include "reports/figures/calendar_date.hpp"

#include <array>

namespace tallix {

namespace {

// The earliest year every accounting tool the books are exported to takes
// (ledger reads none before it); an earlier one is a slip of typing such as
// 0986 for 1986.
constexpr int kEarliestYear = 1400;

bool leap_year(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int days_in_month(int year, int month) {
  constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30,
                                         31, 31, 30, 31, 30, 31};
  if (month == 2 && leap_year(year)) return 29;
  return kDays[static_cast<std::size_t>(month - 1)];
}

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

std::string two_digits(int value) {
  return std::string{static_cast<char>('0' + value / 10 % 10),
                     static_cast<char>('0' + value % 10)};
}

std::string four_digits(int value) {
  return two_digits(value / 100) + two_digits(value % 100);
}

}  // namespace

std::optional<CalendarDate> read_books_date(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  std::size_t at = 0;
  const std::optional<int> month = read_number(text, at, 1, 2);
  if (!month || !read_separator(text, at)) return std::nullopt;
  const std::optional<int> day = read_number(text, at, 1, 2);
  if (!day || !read_separator(text, at)) return std::nullopt;
  const std::optional<int> year = read_number(text, at, 4, 4);
  if (!year || at != text.size()) return std::nullopt;
  if (*month < 1 || *month > 12 || *year < kEarliestYear) return std::nullopt;
  if (*day < 1 || *day > days_in_month(*year, *month)) return std::nullopt;
  return CalendarDate{*year, *month, *day};
}

std::string iso_date(const CalendarDate& date) {
  return four_digits(date.year) + "-" + two_digits(date.month) + "-" +
         two_digits(date.day);
}

std::string books_date_text(const CalendarDate& date) {
  return two_digits(date.month) + "-" + two_digits(date.day) + "-" +
         four_digits(date.year);
}

}  // namespace tallix
