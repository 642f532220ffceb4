/*
 * Builds the date from fixed-width pieces, so the text has ten characters whatever the field
 * values.
 */
#include "common/machine/date.hpp"

namespace tallix {

namespace {

std::string two_digits(int value) {
  // Negatives become 0 and higher digits are dropped: 123 gives "23".
  const int v = value < 0 ? 0 : value % 100;
  return std::string{static_cast<char>('0' + v / 10),
                     static_cast<char>('0' + v % 10)};
}

std::string four_digits(int value) {
  const int v = value < 0 ? 0 : value % 10000;
  // 1986 splits into 19 and 86.
  return two_digits(v / 100) + two_digits(v % 100);
}

}  // namespace

std::string date_text(const Date& date) {
  return two_digits(date.month) + "-" + two_digits(date.day) + "-" +
         four_digits(date.year);
}

}  // namespace tallix
