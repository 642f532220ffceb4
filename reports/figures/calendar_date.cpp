#include "reports/figures/calendar_date.hpp"

#include <array>

namespace tallix {

namespace {

bool leap_year(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int days_in_month(int year, int month) {
  constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30,
                                         31, 31, 30, 31, 30, 31};
  if (month == 2 && leap_year(year)) return 29;
  return kDays[static_cast<std::size_t>(month - 1)];
}

// One to `most` digits as a number; none for anything else.
std::optional<int> read_number(std::string_view digits, std::size_t least,
                               std::size_t most) {
  if (digits.size() < least || digits.size() > most) return std::nullopt;
  int value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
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
  const std::size_t first = text.find_first_of("-/");
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t second = text.find_first_of("-/", first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  const std::optional<int> month = read_number(text.substr(0, first), 1, 2);
  const std::optional<int> day =
      read_number(text.substr(first + 1, second - first - 1), 1, 2);
  const std::optional<int> year = read_number(text.substr(second + 1), 4, 4);
  if (!month || !day || !year) return std::nullopt;
  if (*month < 1 || *month > 12 || *year < 1) return std::nullopt;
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
