#include "books/plain_decimal.hpp"

namespace tallix {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\0'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// What an amount holds: 19 digits before the point (leading zeros aside)
// and 9 after it. A field of ten characters never comes near either.
constexpr std::size_t kMostWholeDigits = 19;
constexpr std::size_t kMostPlaces = 9;

}  // namespace

bool is_plain_decimal(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  if (text.empty()) return true;
  if (text.front() == '+' || text.front() == '-') text.remove_prefix(1);
  std::size_t at = 0;
  while (at < text.size() && text[at] == '0') ++at;
  const std::size_t leading_zeros = at;
  while (at < text.size() && is_digit(text[at])) ++at;
  const std::size_t whole_digits = at;
  if (whole_digits - leading_zeros > kMostWholeDigits) return false;
  std::size_t places = 0;
  if (at < text.size() && text[at] == '.') {
    ++at;
    while (at < text.size() && is_digit(text[at])) {
      ++at;
      ++places;
    }
  }
  return at == text.size() && whole_digits + places > 0 &&
         places <= kMostPlaces;
}

}  // namespace tallix
