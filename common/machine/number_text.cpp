#include "common/machine/number_text.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "common/machine/error_stop.hpp"

namespace tallix {

namespace {

constexpr int kSignificantDigits = 7;

// ---------------------------------------------------------------------------
// Number to text
// ---------------------------------------------------------------------------

// The value's significant digits after rounding to seven, trailing zeros
// removed, and the power of ten of the first digit: 1234.5 is "1235", 3.
struct RoundedDigits {
  std::string digits;
  int exponent = 0;
};

// A float is an exact binary fraction, so its decimal expansion ends; the
// longest one (a denormal) has about 112 significant digits. Asking for more
// than that makes the conversion exact, and the rounding to seven digits is
// then done here, halves up, on the true digits rather than on a value that
// was already rounded once.
RoundedDigits round_to_seven_digits(float magnitude) {
  constexpr int kExactPrecision = 120;
  std::array<char, 160> buffer{};
  const std::to_chars_result written =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                    static_cast<double>(magnitude),
                    std::chars_format::scientific, kExactPrecision);
  const std::string_view text(
      buffer.data(), static_cast<std::size_t>(written.ptr - buffer.data()));
  // text is "d.ddd...de[+-]xx".
  const std::size_t e_pos = text.find('e');
  std::string all_digits;
  all_digits.reserve(e_pos);
  for (std::size_t i = 0; i < e_pos; ++i) {
    if (text[i] != '.') {
      all_digits.push_back(text[i]);
    }
  }
  int exponent = 0;
  std::string_view exponent_text = text.substr(e_pos + 1);
  if (!exponent_text.empty() && exponent_text.front() == '+') {
    exponent_text.remove_prefix(1);
  }
  std::from_chars(exponent_text.data(),
                  exponent_text.data() + exponent_text.size(), exponent);

  RoundedDigits rounded;
  rounded.digits = all_digits.substr(0, kSignificantDigits);
  rounded.exponent = exponent;
  if (all_digits[kSignificantDigits] >= '5') {
    // Carry from the seventh digit as far as needed; 9999999.5 becomes
    // 1000000 with the exponent one higher.
    std::size_t i = rounded.digits.size();
    bool carry = true;
    while (carry && i > 0) {
      --i;
      if (rounded.digits[i] == '9') {
        rounded.digits[i] = '0';
      } else {
        ++rounded.digits[i];
        carry = false;
      }
    }
    if (carry) {
      rounded.digits.insert(rounded.digits.begin(), '1');
      rounded.digits.pop_back();
      ++rounded.exponent;
    }
  }
  const std::size_t last = rounded.digits.find_last_not_of('0');
  rounded.digits.erase(last + 1);
  return rounded;
}

std::string exponent_form(const RoundedDigits& rounded) {
  std::string text(1, rounded.digits.front());
  if (rounded.digits.size() > 1) {
    text += '.';
    text.append(rounded.digits, 1);
  }
  text += 'E';
  text += rounded.exponent < 0 ? '-' : '+';
  const int magnitude = std::abs(rounded.exponent);
  if (magnitude < 10) {
    text += '0';
  }
  // A float never needs three exponent digits; should a wider value ever get
  // here, all its digits are written rather than cut.
  text += std::to_string(magnitude);
  return text;
}

std::string fixed_form(const RoundedDigits& rounded) {
  const int digit_count = static_cast<int>(rounded.digits.size());
  std::string text;
  if (rounded.exponent >= 0) {
    const int integer_digits = rounded.exponent + 1;
    if (digit_count <= integer_digits) {
      text = rounded.digits;
      text.append(static_cast<std::size_t>(integer_digits - digit_count), '0');
    } else {
      text.assign(rounded.digits, 0, static_cast<std::size_t>(integer_digits));
      text += '.';
      text.append(rounded.digits, static_cast<std::size_t>(integer_digits));
    }
  } else {
    // Below 1 there is no "0" before the point.
    text = ".";
    text.append(static_cast<std::size_t>(-rounded.exponent - 1), '0');
    text += rounded.digits;
  }
  return text;
}

// ---------------------------------------------------------------------------
// Text to number
// ---------------------------------------------------------------------------

bool is_skipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }

bool is_decimal_digit(char c) { return c >= '0' && c <= '9'; }

int hex_digit_value(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  return -1;
}

// Walks the text; every step over a character, blank or not, is one more
// character consumed.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  void skip_blanks() {
    while (position_ < text_.size() && is_skipped(text_[position_])) {
      ++position_;
    }
  }

  // The next character after any blanks, or code 0 at the end (code 0 stops
  // reading either way).
  char peek() {
    skip_blanks();
    return position_ < text_.size() ? text_[position_] : '\0';
  }

  void advance() { ++position_; }

  std::size_t position() const { return position_; }

 private:
  std::string_view text_;
  std::size_t position_ = 0;
};

// The single range: magnitudes from 2^-126 up to 2^127 (1.7014118E+38),
// not included. A value whose rounding to single precision reaches 2^127 is
// the error stop "Overflow": the least such value is halfway between 2^127
// and the float below it, since a tie goes to 2^127, whose significand is
// even. A value whose rounding is below 2^-126 becomes 0.
//
// The old machine's own number format reached a little lower, to about
// 2.9E-39. Keeping the bottom of the IEEE normal range instead is
// deliberate: below it a float keeps fewer than 24 bits, so such a value
// would come back with fewer digits than every other number, and no
// amount in a set of books is that small.
constexpr double kOverflowFrom = 0x1.ffffffp126;

float to_single(double value) {
  const double magnitude = std::fabs(value);
  if (!(magnitude < kOverflowFrom)) {  // infinity and NaN too
    throw ErrorStop(StopKind::kOverflow);
  }
  const float result = static_cast<float>(magnitude);
  if (result < std::numeric_limits<float>::min()) {
    return 0.0F;  // too small: 0, never -0
  }
  return value < 0.0 ? -result : result;
}

// A double from significant digits (no leading or trailing zeros, at least
// one digit) times ten to the given power. The conversion is the library's
// correctly rounded one; this only keeps the string short and the exponent
// within what it can read. A value beyond the double range comes back as
// infinity, one below half its smallest step as 0.
double decimal_to_double(std::string digits, std::int64_t power) {
  const auto digit_count = static_cast<std::int64_t>(digits.size());
  // The value lies in [10^(count + power - 1), 10^(count + power)).
  if (digit_count + power - 1 > 308) {
    return std::numeric_limits<double>::infinity();  // at least 1E+309
  }
  if (digit_count + power < -324) {
    return 0.0;  // below 1E-324, under half the smallest double
  }
  // Deciding the nearest double never needs more than 768 significant
  // digits. Longer texts are cut to 800 and a 1 put after them, so the cut
  // value still lies strictly between the same neighbours as the full one.
  constexpr std::size_t kKeptDigits = 800;
  if (digits.size() > kKeptDigits) {
    power += static_cast<std::int64_t>(digits.size() - kKeptDigits) - 1;
    digits.resize(kKeptDigits);
    digits += '1';
  }
  digits += 'e';
  digits += std::to_string(power);
  double value = 0.0;
  const std::from_chars_result parsed =
      std::from_chars(digits.data(), digits.data() + digits.size(), value,
                      std::chars_format::general);
  if (parsed.ec == std::errc::result_out_of_range) {
    // Not reached after the range checks above; decide by size if it is.
    if (digit_count + power > 0) {
      return std::numeric_limits<double>::infinity();
    }
    return 0.0;
  }
  return value;
}

// The powers of ten that a double holds exactly.
constexpr std::array<double, 23> kPowersOfTen = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Up to 15 digits make a whole number that a double holds exactly, and so
// does every power of ten up to 10^22; the one multiplication or division
// of the two is then rounded once, correctly, which is the value the
// library's reading gives. Amounts and account numbers all take this way.
std::optional<double> exact_operands_product(const std::string& digits,
                                             std::int64_t power) {
  constexpr std::int64_t kLargestPower = kPowersOfTen.size() - 1;
  if (digits.size() > 15 || power < -kLargestPower || power > kLargestPower) {
    return std::nullopt;
  }
  double whole = 0.0;
  for (const char digit : digits) {
    whole = whole * 10.0 + (digit - '0');
  }
  const double scale =
      kPowersOfTen[static_cast<std::size_t>(power < 0 ? -power : power)];
  return power < 0 ? whole / scale : whole * scale;
}

// "&H" and "&O" read a whole number of any length, never negative: &HFFFF is
// 65535, as a user writing it would mean, not the -1 of a 16-bit register.
// Blanks are skipped here as everywhere. The value is rounded to single
// precision like any other; beyond the single range it is "Overflow".
// Beyond the double range it is infinity.
double read_radix_number(Reader& reader, int bits_per_digit) {
  std::string bits;  // the value in binary, most significant bit first
  while (true) {
    const char c = reader.peek();
    const int digit = hex_digit_value(c);
    if (digit < 0 || digit >= (1 << bits_per_digit)) {
      break;
    }
    reader.advance();
    for (int bit = bits_per_digit - 1; bit >= 0; --bit) {
      const char b = ((digit >> bit) & 1) != 0 ? '1' : '0';
      if (b == '1' || !bits.empty()) {
        bits.push_back(b);
      }
    }
  }
  if (bits.empty()) {
    return 0.0;
  }
  if (bits.size() > 1024) {
    return std::numeric_limits<double>::infinity();  // at least 2^1024
  }
  // Regroup the bits as hexadecimal digits for the library's correctly
  // rounded reading of a hexadecimal significand.
  bits.insert(0, (4 - bits.size() % 4) % 4, '0');
  std::string hex;
  for (std::size_t i = 0; i < bits.size(); i += 4) {
    int nibble = 0;
    for (std::size_t j = i; j < i + 4; ++j) {
      nibble = nibble * 2 + (bits[j] - '0');
    }
    hex.push_back("0123456789abcdef"[nibble]);
  }
  double value = 0.0;
  std::from_chars(hex.data(), hex.data() + hex.size(), value,
                  std::chars_format::hex);
  return value;
}

double read_decimal_number(Reader& reader) {
  bool negative = false;
  if (reader.peek() == '+' || reader.peek() == '-') {
    negative = reader.peek() == '-';
    reader.advance();
  }

  // The value is digits x 10^(exponent - fraction_places); leading zeros are
  // not kept, but those after the point still count as places.
  std::string digits;
  std::int64_t fraction_places = 0;
  bool seen_point = false;
  bool seen_digit = false;
  while (true) {
    const char c = reader.peek();
    if (is_decimal_digit(c)) {
      seen_digit = true;
      if (c != '0' || !digits.empty()) {
        digits.push_back(c);
      }
      if (seen_point) {
        ++fraction_places;
      }
    } else if (c == '.' && !seen_point) {
      seen_point = true;
    } else {
      break;
    }
    reader.advance();
  }

  // The exponent letter belongs to the number only after a digit; "3E" and
  // "3E+" read as 3 with the letter and sign taken in.
  std::int64_t exponent = 0;
  const char letter = reader.peek();
  if (seen_digit &&
      (letter == 'E' || letter == 'e' || letter == 'D' || letter == 'd')) {
    reader.advance();
    bool exponent_negative = false;
    if (reader.peek() == '+' || reader.peek() == '-') {
      exponent_negative = reader.peek() == '-';
      reader.advance();
    }
    // Any exponent past this is far outside every range; stop growing so
    // that a long run of digits cannot overflow.
    constexpr std::int64_t kExponentCap = 1'000'000'000'000'000;
    while (is_decimal_digit(reader.peek())) {
      if (exponent < kExponentCap) {
        exponent = exponent * 10 + (reader.peek() - '0');
      }
      reader.advance();
    }
    if (exponent_negative) {
      exponent = -exponent;
    }
  }

  if (digits.empty()) {
    return 0.0;  // no digits, or only zeros, whatever the exponent
  }
  std::int64_t power = exponent - fraction_places;
  const std::size_t last = digits.find_last_not_of('0');
  power += static_cast<std::int64_t>(digits.size() - last - 1);
  digits.erase(last + 1);

  std::optional<double> magnitude = exact_operands_product(digits, power);
  if (!magnitude) {
    magnitude = decimal_to_double(std::move(digits), power);
  }
  return negative ? -*magnitude : *magnitude;
}

// The value in double precision and where reading stopped.
struct DoubleScan {
  double value = 0.0;
  std::size_t consumed = 0;
};

// The common case read directly: blanks, a sign, at most 15 significant
// digits with at most one point and at most 22 places after it, and no
// exponent, "&" or other letter the general reading treats specially. Gives
// none for anything else, which the general reading then reads; where both
// read a text they give the same value and stop at the same place.
std::optional<DoubleScan> scan_plain_decimal(std::string_view text) {
  std::size_t position = 0;
  auto skip_blanks = [&] {
    while (position < text.size() && is_skipped(text[position])) ++position;
  };
  skip_blanks();
  bool negative = false;
  if (position < text.size() &&
      (text[position] == '+' || text[position] == '-')) {
    negative = text[position] == '-';
    ++position;
  }
  std::uint64_t whole = 0;
  int significant = 0;
  int places = 0;
  bool seen_point = false;
  for (;;) {
    skip_blanks();
    if (position == text.size()) break;
    const char c = text[position];
    if (is_decimal_digit(c)) {
      if (c != '0' || significant > 0) {
        if (++significant > 15) return std::nullopt;
      }
      whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
      if (seen_point && ++places > 22) return std::nullopt;
    } else if (c == '.' && !seen_point) {
      seen_point = true;
    } else if (c == 'E' || c == 'e' || c == 'D' || c == 'd' || c == '&' ||
               c == '\0') {
      return std::nullopt;
    } else {
      break;
    }
    ++position;
  }
  DoubleScan scan;
  if (whole != 0) {
    const double magnitude = static_cast<double>(whole) /
                             kPowersOfTen[static_cast<std::size_t>(places)];
    scan.value = negative ? -magnitude : magnitude;
  }
  scan.consumed = position;
  return scan;
}

DoubleScan scan_double(std::string_view text) {
  if (const std::optional<DoubleScan> plain = scan_plain_decimal(text)) {
    return *plain;
  }
  Reader reader(text);
  DoubleScan scan;
  if (reader.peek() == '&') {
    const std::size_t ampersand = reader.position();
    reader.advance();
    const char kind = reader.peek();
    if (kind == 'H' || kind == 'h') {
      reader.advance();
      scan.value = read_radix_number(reader, 4);
    } else if (kind == 'O' || kind == 'o') {
      reader.advance();
      scan.value = read_radix_number(reader, 3);
    } else {
      // A lone "&" does not start a number: nothing is read past the
      // blanks before it.
      scan.consumed = ampersand;
      return scan;
    }
  } else {
    scan.value = read_decimal_number(reader);
  }
  // peek() has skipped any blanks after the number; they count as consumed.
  reader.peek();
  scan.consumed = reader.position();
  return scan;
}

}  // namespace

std::string number_text(float value) {
  if (std::isnan(value)) {
    return " NaN";
  }
  const std::string sign = std::signbit(value) ? "-" : " ";
  if (std::isinf(value)) {
    return sign + "Inf";
  }
  if (value == 0.0F) {
    return " 0";  // -0 too
  }
  // A whole number of at most seven digits is its digits: the rounding to
  // seven digits changes nothing and no exponent is needed. Counts,
  // record numbers and transaction numbers all take this way.
  const float magnitude = std::fabs(value);
  if (magnitude < 1e7F && std::trunc(magnitude) == magnitude) {
    std::array<char, 8> digits{};
    const std::to_chars_result written =
        std::to_chars(digits.data(), digits.data() + digits.size(),
                      static_cast<std::int32_t>(magnitude));
    return sign + std::string(digits.data(), written.ptr);
  }
  const RoundedDigits rounded = round_to_seven_digits(magnitude);
  const int digit_count = static_cast<int>(rounded.digits.size());
  const bool fits_integer_part = rounded.exponent < kSignificantDigits;
  const bool fits_fraction_part =
      digit_count - 1 - rounded.exponent <= kSignificantDigits;
  if (fits_integer_part && fits_fraction_part) {
    return sign + fixed_form(rounded);
  }
  return sign + exponent_form(rounded);
}

std::string printed_number(float value) { return number_text(value) + ' '; }

NumericScan scan_numeric_value(std::string_view text) {
  const DoubleScan scan = scan_double(text);
  return NumericScan{to_single(scan.value), scan.consumed};
}

float numeric_value(std::string_view text) {
  return scan_numeric_value(text).value;
}

std::optional<NumericScan> scan_numeric_value_in_range(std::string_view text) {
  const DoubleScan scan = scan_double(text);
  if (!(std::fabs(scan.value) < kOverflowFrom)) {
    return std::nullopt;
  }
  return NumericScan{to_single(scan.value), scan.consumed};
}

std::optional<float> numeric_value_in_range(std::string_view text) {
  const std::optional<NumericScan> scan = scan_numeric_value_in_range(text);
  if (!scan) return std::nullopt;
  return scan->value;
}

double double_numeric_value(std::string_view text) {
  return scan_double(text).value;
}

float single_precision(double value) { return to_single(value); }

int record_number(float value) {
  // The rounded value decides: -0.4 rounds to 0 and is "Bad record number".
  const float rounded = std::round(value);  // halves away from zero
  if (rounded == 0.0F) {
    throw ErrorStop(StopKind::kBadRecordNumber);
  }
  if (rounded < 0.0F) {
    throw ErrorStop(StopKind::kIllegalFunctionCall);
  }
  if (!(rounded <= 32767.0F)) {
    throw ErrorStop(StopKind::kOverflow);  // NaN too
  }
  return static_cast<int>(rounded);
}

}  // namespace tallix
