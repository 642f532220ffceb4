/*
 * Keeps an amount as a whole number of billionths in 128 bits, so that sums and differences carry
 * no binary rounding. Text comes in through read_plain; a binary value is first printed as
 * decimals and then takes the same way in. Rounding happens only in from_binary and in text, each
 * to the places its caller asks for.
 */
#include "reports/figures/amount.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace tallix {

namespace {

constexpr __int128 kUnit = 1000000000;  // billionths in one

constexpr __int128 power_of_ten(int exponent) {
  __int128 power = 1;
  for (int i = 0; i < exponent; ++i) power *= 10;
  return power;
}

// Zero bytes are what a field beyond the end of its file holds.
bool is_blank(char c) { return c == ' ' || c == '\0'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Digits read into billionths; none past the places an amount keeps or the
// digits it can hold.
struct DigitsRead {
  __int128 billionths = 0;
  int places = 0;
  int digits = 0;
};

// Takes digits and one point, nothing else. "12.5" gives whole 12, fraction 5 and one place, so 12
// * 1000000000 + 5 * 100000000 = 12500000000 billionths.
std::optional<DigitsRead> read_digits(std::string_view text,
                                      int most_whole_digits) {
  DigitsRead read;
  __int128 whole = 0;
  __int128 fraction = 0;
  bool point = false;
  int whole_digits = 0;
  for (const char c : text) {
    if (c == '.') {
      if (point) return std::nullopt;
      point = true;
    } else if (is_digit(c)) {
      ++read.digits;
      if (point) {
        // One decimal too many refuses the whole text, even if it is a zero; nothing is rounded
        // here.
        if (read.places == Amount::kMostPlaces) return std::nullopt;
        fraction = fraction * 10 + (c - '0');
        ++read.places;
      } else {
        // Leading zeros do not count towards the limit: "007" has one whole digit. Checking the
        // limit before multiplying keeps the 128 bits from overflowing.
        if (whole != 0 || c != '0') ++whole_digits;
        if (whole_digits > most_whole_digits) return std::nullopt;
        whole = whole * 10 + (c - '0');
      }
    } else {
      return std::nullopt;
    }
  }
  // A lone "." or a sign with nothing behind it ends here, while "5." and ".5" are both read.
  if (read.digits == 0) return std::nullopt;
  read.billionths = whole * kUnit +
                    fraction * power_of_ten(Amount::kMostPlaces - read.places);
  return read;
}

}  // namespace

std::optional<PlainDecimal> Amount::read_plain(std::string_view text) {
  std::size_t first = 0;
  while (first < text.size() && is_blank(text[first])) ++first;
  std::size_t end = text.size();
  while (end > first && is_blank(text[end - 1])) --end;
  text = text.substr(first, end - first);
  // A blank field is a good reading with the default value, not a failure.
  if (text.empty()) return PlainDecimal{};
  bool minus = false;
  // One sign at most, directly before the digits: "- 5" is refused, since read_digits takes no
  // blank.
  if (text.front() == '+' || text.front() == '-') {
    minus = text.front() == '-';
    text.remove_prefix(1);
  }
  // A field holds at most ten characters; a longer text is still read
  // exactly, within what an amount can hold.
  const std::optional<DigitsRead> read = read_digits(text, 20);
  if (!read) return std::nullopt;
  const Amount value(minus ? -read->billionths : read->billionths);
  // The places are those written, closing zeros included: "12.50" has two.
  return PlainDecimal{value, read->places};
}

// The shortest exact rounding of a binary value to `places` decimals is what
// the fixed form of the standard conversion gives.
std::optional<Amount> Amount::from_binary(double value, int places) {
  // 1e20 has 21 whole digits, one more than read_plain takes. Below it the fixed form also fits
  // the buffer at the places an amount keeps.
  if (!std::isfinite(value) || std::fabs(value) >= 1e20) return std::nullopt;
  std::array<char, 64> digits{};
  const auto [end, error] =
      std::to_chars(digits.data(), digits.data() + digits.size(), value,
                    std::chars_format::fixed, places);
  if (error != std::errc()) return std::nullopt;
  const std::optional<PlainDecimal> read =
      read_plain(std::string_view(digits.data(), end));
  if (!read) return std::nullopt;
  return read->value;
}

Amount Amount::whole(long long units) {
  return Amount(static_cast<__int128>(units) * kUnit);
}

Amount Amount::operator-() const { return Amount(-billionths_); }

Amount& Amount::operator+=(const Amount& other) {
  billionths_ += other.billionths_;
  return *this;
}

Amount& Amount::operator-=(const Amount& other) {
  billionths_ -= other.billionths_;
  return *this;
}

std::string Amount::text(int places) const {
  if (places < 0) places = 0;
  if (places > kMostPlaces) places = kMostPlaces;
  const __int128 step = power_of_ten(kMostPlaces - places);
  __int128 magnitude = billionths_ < 0 ? -billionths_ : billionths_;
  // 12.345 at two places has a step of 10000000: (12345000000 + 5000000) / 10000000 = 1235, which
  // splits into 12 and 35.
  magnitude = (magnitude + step / 2) / step;  // halves away from zero
  const __int128 scale = power_of_ten(places);
  __int128 whole = magnitude / scale;
  __int128 fraction = magnitude % scale;
  std::string whole_digits;
  // Runs at least once, so that an amount below one still gets its "0" before the point.
  do {
    whole_digits.insert(whole_digits.begin(),
                        static_cast<char>('0' + static_cast<int>(whole % 10)));
    whole /= 10;
  } while (whole != 0);
  // The sign looks at the rounded magnitude: -0.004 at two places is "0.00", not "-0.00".
  std::string text = (billionths_ < 0 && magnitude != 0) ? "-" : "";
  text += whole_digits;
  if (places > 0) {
    // Filled from the right over zeros, so a fraction of 5 at two places reads "05".
    std::string fraction_digits(static_cast<std::size_t>(places), '0');
    for (int i = places - 1; i >= 0; --i) {
      fraction_digits[static_cast<std::size_t>(i)] =
          static_cast<char>('0' + static_cast<int>(fraction % 10));
      fraction /= 10;
    }
    text += '.';
    text += fraction_digits;
  }
  return text;
}

}  // namespace tallix
