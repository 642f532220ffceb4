#include "transactions/report_totals.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "records/error_stop.hpp"

namespace tallix {

namespace {

// From here on rounding to single precision gives infinity: halfway between
// the largest float and 2^128.
constexpr double kBeyondSingle = 0x1.ffffffp127;

bool is_skipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

int radix_digit(char c) {
  if (is_digit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Walks the text, skipping blanks wherever they stand; code 0 and the end
// of the text both stop reading.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}
  char peek() {
    while (position_ < text_.size() && is_skipped(text_[position_])) {
      ++position_;
    }
    return position_ < text_.size() ? text_[position_] : '\0';
  }
  void advance() { ++position_; }

 private:
  std::string_view text_;
  std::size_t position_ = 0;
};

double checked(double value) {
  if (std::fabs(value) >= kBeyondSingle) {
    throw ErrorStop(ErrorStop::kOverflow);
  }
  return value;
}

double read_radix(Reader& reader, int radix) {
  double value = 0.0;
  for (int digit = radix_digit(reader.peek()); digit >= 0 && digit < radix;
       digit = radix_digit(reader.peek())) {
    value = checked(value * radix + digit);
    reader.advance();
  }
  return value;
}

double read_decimal(Reader& reader) {
  std::string number;
  // The library reads a "-" in front, never a "+".
  if (reader.peek() == '+' || reader.peek() == '-') {
    if (reader.peek() == '-') {
      number += '-';
    }
    reader.advance();
  }
  bool seen_digit = false;
  bool seen_point = false;
  for (char c = reader.peek(); is_digit(c) || (c == '.' && !seen_point);
       c = reader.peek()) {
    if (c == '.') {
      seen_point = true;
      if (!seen_digit) {
        number += '0';
      }
    } else {
      seen_digit = true;
    }
    number += c;
    reader.advance();
  }
  if (!seen_digit) {
    return 0.0;
  }
  // The exponent letter belongs to the number only after a digit.
  const char letter = reader.peek();
  if (letter == 'E' || letter == 'e' || letter == 'D' || letter == 'd') {
    reader.advance();
    std::string exponent;
    if (reader.peek() == '+' || reader.peek() == '-') {
      exponent += reader.peek();
      reader.advance();
    }
    std::string digits;
    while (is_digit(reader.peek())) {
      const char digit = reader.peek();
      // Leading zeros add nothing, and six digits are far outside every
      // range already: keep the text short.
      if ((digit != '0' || !digits.empty()) && digits.size() < 6) {
        digits += digit;
      }
      reader.advance();
    }
    if (!digits.empty()) {
      number += 'e' + exponent + digits;
    }
  }
  double value = 0.0;
  const std::from_chars_result parsed =
      std::from_chars(number.data(), number.data() + number.size(), value,
                      std::chars_format::general);
  if (parsed.ec == std::errc::result_out_of_range) {
    // Too large throws below; too small is 0.
    const bool large = number.find("e-") == std::string::npos;
    if (large) {
      throw ErrorStop(ErrorStop::kOverflow);
    }
    return 0.0;
  }
  return checked(value);
}

float to_single(double value) {
  checked(value);
  const double largest = std::numeric_limits<float>::max();
  if (std::fabs(value) > largest) {
    return value < 0 ? -std::numeric_limits<float>::max()
                     : std::numeric_limits<float>::max();
  }
  return static_cast<float>(value);
}

}  // namespace

double double_numeric_value(std::string_view text) {
  Reader reader(text);
  if (reader.peek() == '&') {
    reader.advance();
    const char kind = reader.peek();
    if (kind == 'H' || kind == 'h') {
      reader.advance();
      return read_radix(reader, 16);
    }
    if (kind == 'O' || kind == 'o') {
      reader.advance();
      return read_radix(reader, 8);
    }
    return 0.0;
  }
  return read_decimal(reader);
}

float add_to_total(float total, std::string_view amount) {
  return to_single(static_cast<double>(total) + double_numeric_value(amount));
}

}  // namespace tallix
