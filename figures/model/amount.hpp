#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace tallix {

struct PlainDecimal;

// A whole percent, exactly: a tiny budget against a large figure gives one
// of 32 digits, more than any 64-bit number holds.
class Percent {
 public:
  constexpr Percent() = default;
  explicit constexpr Percent(__int128 value) : value_(value) {}
  // "-75", "9999999999000000000".
  std::string text() const;
  friend auto operator<=>(const Percent&, const Percent&) = default;
  friend bool operator==(const Percent& percent, long long whole) {
    return percent.value_ == whole;
  }

 private:
  __int128 value_ = 0;
};

// An exact decimal amount: a whole number of billionths. Every plain
// decimal a ten-character field can hold is kept without rounding, and the
// sums of the books stay exact; no binary fraction ever enters a figure.
class Amount {
 public:
  // The most decimal places a field of the books can hold (".123456789").
  static constexpr int kMostPlaces = 9;

  constexpr Amount() = default;

  // A plain decimal as typed: optional blanks, an optional sign, digits with
  // at most one point (at least one digit), optional blanks. Empty text, or
  // blanks only, is 0 with no places. Anything else is none.
  static std::optional<PlainDecimal> read_plain(std::string_view text);

  // A binary value (what the activity report reads from a text that is no
  // plain decimal) as the exact decimal it is, rounded to `places`; none when
  // it is beyond what the books can count (more than 20 digits before the
  // point).
  static std::optional<Amount> from_binary(double value, int places);

  // A whole number of units.
  static Amount whole(long long units);

  Amount operator-() const;
  Amount& operator+=(const Amount& other);
  Amount& operator-=(const Amount& other);
  friend Amount operator+(Amount a, const Amount& b) { return a += b; }
  friend Amount operator-(Amount a, const Amount& b) { return a -= b; }
  friend auto operator<=>(const Amount&, const Amount&) = default;

  // 100 x this / whole, rounded to a whole number with halves to even;
  // none when `whole` is 0.
  std::optional<Percent> percent_of(const Amount& whole) const;

  bool is_zero() const { return billionths_ == 0; }
  // The nearest binary value, for drawing a chart only: never a figure.
  double approximate() const { return static_cast<double>(billionths_) / 1e9; }
  bool negative() const { return billionths_ < 0; }

  // The money text: "-" before a negative amount, the whole part (at least
  // "0"), then "." and exactly `places` digits (none and no point when 0),
  // rounded half away from zero when the amount has more; no separators.
  // "1250.00", "-0.10", "0.00". A zero never shows a "-".
  std::string text(int places) const;
  // The same added to the end of `out`.
  void append_text(std::string& out, int places) const;

 private:
  explicit constexpr Amount(__int128 billionths) : billionths_(billionths) {}
  __int128 billionths_ = 0;
};

// A plain decimal read: its value and how many digits follow its point.
struct PlainDecimal {
  Amount value;
  int places = 0;
};

}  // namespace tallix
