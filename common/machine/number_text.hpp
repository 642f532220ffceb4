#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tallix {

// The text a single-precision number becomes when it is stored in a field or
// printed: a sign position (blank or "-"), then the value rounded to seven
// significant digits in fixed or exponent form. Zero is " 0".
std::string number_text(float value);

// The printed number form: the number text followed by one blank.
std::string printed_number(float value);

// The numeric value of a text: blanks, tabs and line feeds are skipped
// anywhere, an optional sign, digits with at most one point, an optional
// E or D exponent; reading stops at the first stranger. "&H" and "&O" read a
// hexadecimal or octal whole number. The value is formed in double precision
// and rounded to single. The single range is from 2^-126 up to 2^127
// (1.7014118E+38): a value whose rounding reaches 2^127 is the error stop
// "Overflow", one whose rounding is below 2^-126 gives 0.
float numeric_value(std::string_view text);

// As numeric_value, and also tells where reading stopped (the count of
// characters consumed, skipped blanks included), for the line input, which
// refuses an answer with anything but blanks after the number.
struct NumericScan {
  float value = 0.0F;
  std::size_t consumed = 0;
};
NumericScan scan_numeric_value(std::string_view text);

// As numeric_value, but a value beyond the single range gives none instead
// of the error stop: for numbers the user types, which are refused like any
// other number the screen cannot use.
std::optional<float> numeric_value_in_range(std::string_view text);
// The same with where reading stopped, as scan_numeric_value: for the line
// input, which answers a number beyond the range with "Overflow".
std::optional<NumericScan> scan_numeric_value_in_range(std::string_view text);

// The numeric value formed in double precision and not rounded to single,
// for the activity report's amounts: a value beyond the single range is
// kept (only a total rounded to single decides "Overflow"), one beyond the
// double range is infinite.
double double_numeric_value(std::string_view text);

// A double rounded to single precision, within the single range above:
// "Overflow" when the rounding reaches 2^127 (or the value is no number),
// 0 when it is below 2^-126.
float single_precision(double value);

// A record number taken from a single-precision value: rounded to the
// nearest whole number, halves away from zero. 0 is the error stop
// "Bad record number", a negative number "Illegal function call", above
// 32767 "Overflow".
int record_number(float value);

}  // namespace tallix
