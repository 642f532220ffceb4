#pragma once

#include <compare>
#include <optional>
#include <string_view>

namespace tallix {

// One cycle of the books' year, 1 to 12, cycle k the k-th month. Set-up
// stores the current cycle as typed and unchecked (five blanks read as 0, and
// 13, 2.5 or a text that is no number are kept), so every reading of a
// stored or typed cycle says here what it makes of the numbers outside.
class Cycle {
 public:
  // 1 to 12; none for any other number.
  static std::optional<Cycle> of(int number);

  // A cycle as stored (the master's current cycle): exactly a whole number
  // from 1 to 12; none for 0, 13, 2.5, NaN and the rest.
  static std::optional<Cycle> stored(float value);

  // The month a stored cycle is shown under: rounded to the nearest whole
  // number, halves away from zero (2.5 is March); none where that lies
  // outside 1 to 12 (NaN too).
  static std::optional<Cycle> nearest(float value);

  // A typed answer: 1 to 12 written in digits alone (leading zeros pass);
  // none for anything else, an empty answer, 0, a sign or a point among
  // them.
  static std::optional<Cycle> typed(std::string_view answer);

  int number() const { return number_; }
  // As a transaction's cycle field or the master's current cycle holds it.
  float value() const { return static_cast<float>(number_); }

  // "JAN" ... "DEC".
  std::string_view abbreviation() const;
  // "January" ... "December".
  std::string_view name() const;

  friend auto operator<=>(const Cycle&, const Cycle&) = default;

 private:
  explicit Cycle(int number) : number_(number) {}

  int number_ = 1;
};

// The month a stored cycle shows on the transaction form: the abbreviation
// of Cycle::nearest, empty where there is none.
std::string_view month_shown(float cycle);

// A cycle number typed in digits alone (leading zeros pass), 0 to 12: the
// questions and the options that take 0 as every cycle read it so; none for
// anything else (an empty text, a sign, a point, 13 and above).
std::optional<int> typed_cycle_number(std::string_view text);

}  // namespace tallix
