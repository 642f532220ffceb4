#include "figures/model/amount.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

namespace tallix {

namespace {

constexpr __int128 kUnit = 1000000000;  // billionths in one

// 10 to the powers 0 to 19, the most a 64-bit whole number holds.
constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
  std::array<std::uint64_t, 20> powers{};
  std::uint64_t power = 1;
  for (std::uint64_t& p : powers) {
    p = power;
    power *= 10;
  }
  return powers;
}();

__int128 power_of_ten(int exponent) {
  return static_cast<__int128>(
      kPowersOfTen[static_cast<std::size_t>(exponent)]);
}

bool is_blank(char c) { return c == ' ' || c == '\0'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Digits read into billionths; none past the places an amount keeps or the
// digits it can hold.
struct DigitsRead {
  __int128 billionths = 0;
  int places = 0;
  int digits = 0;
};

// The whole digits, then a point and the fraction's digits: one pass.
std::optional<DigitsRead> read_digits(std::string_view text,
                                      int most_whole_digits) {
  const char* at = text.data();
  const char* const end = at + text.size();
  DigitsRead read;
  const char* const start = at;
  while (at < end && *at == '0') ++at;
  const char* const significant = at;
  std::uint64_t whole = 0;
  while (at < end && is_digit(*at)) {
    if (at - significant == most_whole_digits) return std::nullopt;
    whole = whole * 10 + static_cast<std::uint64_t>(*at - '0');
    ++at;
  }
  read.digits = static_cast<int>(at - start);
  std::uint64_t fraction = 0;
  if (at < end && *at == '.') {
    ++at;
    const char* const fraction_start = at;
    while (at < end && is_digit(*at)) {
      if (at - fraction_start == Amount::kMostPlaces) return std::nullopt;
      fraction = fraction * 10 + static_cast<std::uint64_t>(*at - '0');
      ++at;
    }
    read.places = static_cast<int>(at - fraction_start);
    read.digits += read.places;
  }
  if (at != end || read.digits == 0) return std::nullopt;
  read.billionths = static_cast<__int128>(whole) * kUnit +
                    static_cast<__int128>(fraction) *
                        power_of_ten(Amount::kMostPlaces - read.places);
  return read;
}

// The money text of a magnitude of billionths that fits 64 bits, rounded
// half away from zero to `kPlaces`.
template <int kPlaces>
void append_money_text(std::string& out, std::uint64_t billionths,
                       bool negative) {
  constexpr std::uint64_t kStep =
      kPowersOfTen[static_cast<std::size_t>(Amount::kMostPlaces - kPlaces)];
  constexpr std::uint64_t kScale =
      kPowersOfTen[static_cast<std::size_t>(kPlaces)];
  const std::uint64_t magnitude = (billionths + kStep / 2) / kStep;
  std::uint64_t whole = magnitude / kScale;
  std::uint64_t fraction = magnitude % kScale;
  std::array<char, 32> digits{};
  char* const end = digits.data() + digits.size();
  char* at = end;
  for (int i = 0; i < kPlaces; ++i) {
    *--at = static_cast<char>('0' + fraction % 10);
    fraction /= 10;
  }
  if (kPlaces > 0) *--at = '.';
  do {
    *--at = static_cast<char>('0' + whole % 10);
    whole /= 10;
  } while (whole != 0);
  if (negative && magnitude != 0) *--at = '-';
  out.append(at, end);
}

}  // namespace

std::optional<PlainDecimal> Amount::read_plain(std::string_view text) {
  std::size_t first = 0;
  while (first < text.size() && is_blank(text[first])) ++first;
  std::size_t end = text.size();
  while (end > first && is_blank(text[end - 1])) --end;
  text = text.substr(first, end - first);
  if (text.empty()) return PlainDecimal{};
  bool minus = false;
  if (text.front() == '+' || text.front() == '-') {
    minus = text.front() == '-';
    text.remove_prefix(1);
  }
  // A field holds at most ten characters; a longer text is still read
  // exactly, within what an amount can hold.
  const std::optional<DigitsRead> read = read_digits(text, 19);
  if (!read) return std::nullopt;
  const Amount value(minus ? -read->billionths : read->billionths);
  return PlainDecimal{value, read->places};
}

// The shortest exact rounding of a binary value to `places` decimals is what
// the fixed form of the standard conversion gives.
std::optional<Amount> Amount::from_binary(double value, int places) {
  if (!std::isfinite(value) || std::fabs(value) >= 1e19) return std::nullopt;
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
  std::string out;
  append_text(out, places);
  return out;
}

void Amount::append_text(std::string& out, int places) const {
  if (places < 0) places = 0;
  if (places > kMostPlaces) places = kMostPlaces;
  // Nearly every amount fits 64 bits, where division is cheap, and cheaper
  // still by a constant.
  constexpr __int128 kFits = static_cast<__int128>(INT64_MAX) / 2;
  if (billionths_ > -kFits && billionths_ < kFits) {
    const auto magnitude = static_cast<std::uint64_t>(
        billionths_ < 0 ? -billionths_ : billionths_);
    switch (places) {
      case 0:
        return append_money_text<0>(out, magnitude, billionths_ < 0);
      case 1:
        return append_money_text<1>(out, magnitude, billionths_ < 0);
      case 2:
        return append_money_text<2>(out, magnitude, billionths_ < 0);
      case 3:
        return append_money_text<3>(out, magnitude, billionths_ < 0);
      case 4:
        return append_money_text<4>(out, magnitude, billionths_ < 0);
      case 5:
        return append_money_text<5>(out, magnitude, billionths_ < 0);
      case 6:
        return append_money_text<6>(out, magnitude, billionths_ < 0);
      case 7:
        return append_money_text<7>(out, magnitude, billionths_ < 0);
      case 8:
        return append_money_text<8>(out, magnitude, billionths_ < 0);
      default:
        return append_money_text<9>(out, magnitude, billionths_ < 0);
    }
  }
  const __int128 step = power_of_ten(kMostPlaces - places);
  __int128 magnitude = billionths_ < 0 ? -billionths_ : billionths_;
  magnitude = (magnitude + step / 2) / step;  // halves away from zero
  const __int128 scale = power_of_ten(places);
  const __int128 whole = magnitude / scale;
  auto fraction = static_cast<std::uint64_t>(magnitude % scale);
  // At most 39 digits before the point, the sign and the fraction.
  std::array<char, 64> digits{};
  char* end = digits.data() + digits.size();
  char* at = end;
  for (int i = 0; i < places; ++i) {
    *--at = static_cast<char>('0' + fraction % 10);
    fraction /= 10;
  }
  if (places > 0) *--at = '.';
  if (whole <= static_cast<__int128>(UINT64_MAX)) {
    auto rest = static_cast<std::uint64_t>(whole);
    do {
      *--at = static_cast<char>('0' + rest % 10);
      rest /= 10;
    } while (rest != 0);
  } else {
    __int128 rest = whole;
    do {
      *--at = static_cast<char>('0' + static_cast<int>(rest % 10));
      rest /= 10;
    } while (rest != 0);
  }
  if (billionths_ < 0 && magnitude != 0) *--at = '-';
  out.append(at, end);
}

std::optional<Percent> Amount::percent_of(const Amount& whole) const {
  if (whole.billionths_ == 0) return std::nullopt;
  // Both at most 10^30 billionths, so 100 times either fits.
  __int128 numerator = billionths_ * 100;
  __int128 denominator = whole.billionths_;
  if (denominator < 0) {
    numerator = -numerator;
    denominator = -denominator;
  }
  __int128 quotient = numerator / denominator;
  __int128 remainder = numerator % denominator;
  if (remainder < 0) {
    --quotient;
    remainder += denominator;
  }
  const __int128 twice = remainder * 2;
  if (twice > denominator || (twice == denominator && quotient % 2 != 0)) {
    ++quotient;
  }
  return Percent(quotient);
}

std::string Percent::text() const {
  // Digits from the last, of the magnitude: the most negative value never
  // arises (at most 10^32 either way).
  __int128 magnitude = value_ < 0 ? -value_ : value_;
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + magnitude % 10));
    magnitude /= 10;
  } while (magnitude != 0);
  return value_ < 0 ? "-" + digits : digits;
}

}  // namespace tallix
