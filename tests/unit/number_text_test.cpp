#include "common/machine/number_text.hpp"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <random>
#include <string>
#include <string_view>

#include "common/machine/error_stop.hpp"

namespace tallix {
namespace {

using namespace std::string_literals;

// ---------------------------------------------------------------------------
// Number text
// ---------------------------------------------------------------------------

struct TextCase {
  float value;
  std::string_view text;
};

TEST(NumberText, ExamplesOfTheNumberForm) {
  const TextCase cases[] = {
      {12.0F, " 12"},
      {-3.0F, "-3"},
      {1200.0F, " 1200"},
      {0.5F, " .5"},
      {-0.25F, "-.25"},
      {0.0000001F, " .0000001"},
      {123.4567F, " 123.4567"},
      {9999999.0F, " 9999999"},
      {1234567.5F, " 1234568"},
      {2.0F / 3.0F, " .6666667"},
      {0.1F, " .1"},
      {10000000.0F, " 1E+07"},
      {12345678.0F, " 1.234568E+07"},
      {0.000000015F, " 1.5E-08"},
      {-10000000.0F, "-1E+07"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(number_text(c.value), c.text) << "value " << c.value;
  }
}

TEST(NumberText, ZeroOfEitherSignIsBlankAndDigit) {
  EXPECT_EQ(number_text(0.0F), " 0");
  EXPECT_EQ(number_text(-0.0F), " 0");
}

// Where fixed form ends and exponent form begins: at most seven integer
// digits, and the last significant digit at most seven places after the
// point.
TEST(NumberText, ChoiceBetweenFixedAndExponentForm) {
  const TextCase cases[] = {
      {1234567.0F, " 1234567"},
      {0.1234567F, " .1234567"},
      {0.01234567F, " 1.234567E-02"},  // eighth place after the point
      {0.00000012F, " 1.2E-07"},
      {0.000001F, " .000001"},
      {0.00001F, " .00001"},
      {100000000.0F, " 1E+08"},
      {99999992.0F, " 9.999999E+07"},
      {-12345678.0F, "-1.234568E+07"},
      {1.5F, " 1.5"},
      {-0.0000001F, "-.0000001"},
      {1e20F, " 1E+20"},
      {3e-20F, " 3E-20"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(number_text(c.value), c.text) << "value " << c.value;
  }
}

// The eighth digit of the value's exact expansion decides, halves up: a tie
// goes away from zero, where round-half-even would go the other way for some
// of these.
TEST(NumberText, RoundsTheExactExpansionHalvesUp) {
  const TextCase cases[] = {
      {1234566.5F, " 1234567"},  // half-even would keep 6
      {-1234566.5F, "-1234567"},
      {123456.25F, " 123456.3"},  // half-even would keep 2
      {8388607.5F, " 8388608"},
      {1234567.25F, " 1234567"},
      // The float nearest 0.000000015 is 1.49999994...E-08: the eighth digit
      // is 9 and the carry runs back through the five nines before it.
      {0.000000015F, " 1.5E-08"},
      // 0.99999994... has 4 in the eighth place: no carry.
      {0.99999994F, " .9999999"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(number_text(c.value), c.text) << "value " << c.value;
  }
}

// A carry through all seven nines gives one digit and the next power of
// ten, which may move the value from exponent form into fixed form or on to
// a wider exponent.
TEST(NumberText, CarryThroughAllNines) {
  const TextCase cases[] = {
      {9.999999974752427e-07F, " .000001"}, {0.009999999776482582F, " .01"},
      {9.99999993922529e-09F, " 1E-08"},    {99999997952.0F, " 1E+11"},
      {-99999997952.0F, "-1E+11"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(number_text(c.value), c.text) << "value " << c.value;
  }
}

TEST(NumberText, ExtremesOfTheSingleRange) {
  using Limits = std::numeric_limits<float>;
  const TextCase cases[] = {
      {Limits::max(), " 3.402823E+38"},
      {-Limits::max(), "-3.402823E+38"},
      {Limits::min(), " 1.175494E-38"},
      {Limits::denorm_min(), " 1.401298E-45"},
      {-Limits::denorm_min(), "-1.401298E-45"},
      {1e-40F, " 9.999946E-41"},  // a denormal
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(number_text(c.value), c.text) << "value " << c.value;
  }
}

// Cannot come from a numeric value (that stops with "Overflow"); the text
// only has to be recognisable and the call must not fail.
TEST(NumberText, InfinityAndNotANumber) {
  EXPECT_EQ(number_text(std::numeric_limits<float>::infinity()), " Inf");
  EXPECT_EQ(number_text(-std::numeric_limits<float>::infinity()), "-Inf");
  EXPECT_EQ(number_text(std::numeric_limits<float>::quiet_NaN()), " NaN");
}

// Counts and record numbers are whole numbers; every one a float holds
// exactly and that fits seven digits is written with its plain digits.
TEST(NumberText, WholeNumbersUpToSevenDigits) {
  for (std::int32_t n = -100000; n <= 9999999; n += (n < 20000 ? 1 : 997)) {
    const std::string digits = std::to_string(n < 0 ? -n : n);
    const std::string expected = (n < 0 ? "-" : " ") + digits;
    ASSERT_EQ(number_text(static_cast<float>(n)), expected);
  }
}

TEST(PrintedNumber, IsTheNumberTextAndOneBlank) {
  EXPECT_EQ(printed_number(12.0F), " 12 ");
  EXPECT_EQ(printed_number(-3.5F), "-3.5 ");
  EXPECT_EQ(printed_number(0.0F), " 0 ");
  EXPECT_EQ(printed_number(12345678.0F), " 1.234568E+07 ");
}

// Parses a number text or a library-written decimal back to a double.
double parse_decimal(std::string_view text) {
  if (!text.empty() && text.front() == ' ') {
    text.remove_prefix(1);
  }
  double value = 0.0;
  const std::from_chars_result parsed =
      std::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_EQ(parsed.ec, std::errc()) << text;
  EXPECT_EQ(parsed.ptr, text.data() + text.size()) << text;
  return value;
}

// The library's seven-digit rounding is correct but halves go to even; the
// two agree on every value whose exact expansion is not a tie at the eighth
// digit. A tie has at most eight significant digits, the last of them 5.
bool is_tie_at_eighth_digit(float value) {
  std::array<char, 64> buffer{};
  const std::to_chars_result written = std::to_chars(
      buffer.data(), buffer.data() + buffer.size(), static_cast<double>(value),
      std::chars_format::scientific, 7);
  const std::string_view text(
      buffer.data(), static_cast<std::size_t>(written.ptr - buffer.data()));
  if (parse_decimal(text) != static_cast<double>(value)) {
    return false;
  }
  return text[text.find('e') - 1] == '5';
}

float float_from_bits(std::uint32_t bits) { return std::bit_cast<float>(bits); }

// Random bit patterns cover every exponent of the single range, denormals
// included, in both signs.
template <typename Check>
void for_many_floats(Check check) {
  std::mt19937 generator(20240601U);
  std::uniform_int_distribution<std::uint32_t> bits;
  for (int i = 0; i < 200000; ++i) {
    const float value = float_from_bits(bits(generator));
    if (!std::isfinite(value) || value == 0.0F) {
      continue;
    }
    check(value);
  }
}

TEST(NumberText, DigitsAreTheValueRoundedToSevenSignificantDigits) {
  for_many_floats([](float value) {
    if (is_tie_at_eighth_digit(value)) {
      return;
    }
    std::array<char, 64> buffer{};
    const std::to_chars_result written = std::to_chars(
        buffer.data(), buffer.data() + buffer.size(),
        static_cast<double>(value), std::chars_format::scientific, 6);
    const std::string_view oracle(
        buffer.data(), static_cast<std::size_t>(written.ptr - buffer.data()));
    const std::string text = number_text(value);
    ASSERT_LE(text.size(), 13U) << text;
    ASSERT_EQ(text.front(), value < 0.0F ? '-' : ' ') << text;
    ASSERT_NE(text[1], '0') << text;  // no "0" before the point
    ASSERT_EQ(parse_decimal(text), parse_decimal(oracle))
        << "value " << value << " text " << text;
  });
}

// ---------------------------------------------------------------------------
// Numeric value
// ---------------------------------------------------------------------------

struct ValueCase {
  std::string text;
  float value;
  std::size_t consumed;
};

TEST(NumericValue, ReadsTheNumberAndStopsAtTheFirstStranger) {
  const ValueCase cases[] = {
      {"", 0.0F, 0},
      {"     ", 0.0F, 5},               // a field of blanks
      {std::string(5, '\0'), 0.0F, 0},  // a field of zero bytes
      {"-", 0.0F, 1},
      {"+", 0.0F, 1},
      {".", 0.0F, 1},
      {"1,5", 1.0F, 1},
      {" 7  ", 7.0F, 4},
      {"3.5E2", 350.0F, 5},
      {"2D1", 20.0F, 3},
      {"2d1", 20.0F, 3},
      {"2e1", 20.0F, 3},
      {" 1 2", 12.0F, 4},
      {"12abc", 12.0F, 2},
      {"\t1\n2\t", 12.0F, 5},
      {"- 5", -5.0F, 3},
      {"+5", 5.0F, 2},
      {"--5", 0.0F, 1},
      {"1.2.3", 1.2F, 3},
      {".5", 0.5F, 2},
      {"5.", 5.0F, 2},
      {"-.25", -0.25F, 4},
      {"1E 2", 100.0F, 4},  // blanks inside the exponent too
      {"1E- 2", 0.01F, 5},
      {"1E2 3", 1e23F, 5},
      {"1.5e+3", 1500.0F, 6},
      {"12E", 12.0F, 3},  // a bare exponent letter reads as E0
      {"12E+", 12.0F, 4},
      {"12E+x", 12.0F, 4},
      {"E5", 0.0F, 0},  // no digit before it: the letter is a stranger
      {".E5", 0.0F, 1},
      {"1"s + '\0' + "2", 1.0F, 1},  // a zero byte stops reading
      {"007", 7.0F, 3},
      {"0.000", 0.0F, 5},
      {"0E999999", 0.0F, 8},  // zero stays zero whatever the exponent
      {" 1234567 ", 1234567.0F, 9},
      {" .6666667", 2.0F / 3.0F, 9},
      {" 1.234568E+07", 12345680.0F, 13},
  };
  for (const ValueCase& c : cases) {
    const NumericScan scan = scan_numeric_value(c.text);
    EXPECT_EQ(scan.value, c.value) << '"' << c.text << '"';
    EXPECT_EQ(scan.consumed, c.consumed) << '"' << c.text << '"';
    EXPECT_EQ(numeric_value(c.text), c.value) << '"' << c.text << '"';
  }
}

TEST(NumericValue, NegativeZeroReadsAsZero) {
  for (const std::string_view text : {"-0", "-", "-1E-99", "-&H1"}) {
    const float value = numeric_value(text);
    EXPECT_EQ(value, 0.0F) << text;
    EXPECT_FALSE(std::signbit(value)) << text;
  }
}

// "&H" and "&O" read non-negative whole numbers of any length.
TEST(NumericValue, HexadecimalAndOctalWholeNumbers) {
  const ValueCase cases[] = {
      {"&H10", 16.0F, 4},
      {"&hff", 255.0F, 4},
      {"&HFFFF", 65535.0F, 6},            // not a 16-bit -1
      {"&HffffFFFF", 4294967296.0F, 10},  // rounded to single
      {"  &H1A ", 26.0F, 7},
      {"& H 1 F", 31.0F, 7},
      {"&H", 0.0F, 2},
      {"&HG", 0.0F, 2},
      {"&H1G", 1.0F, 3},
      {"&H1.5", 1.0F, 3},
      {"&O17", 15.0F, 4},
      {"&o777", 511.0F, 5},
      {"&O8", 0.0F, 2},
      {"&O78", 7.0F, 3},
      {"&O", 0.0F, 2},
      {"&O1000000000000000000000000000000000000000000", 0x1p126F, 45},  // 8^42
      {"&H00000000000000000000000000000000000000000001", 1.0F, 46},
      // (2^24 - 1) x 2^103: the largest float below 2^127.
      {"&H7FFFFF80000000000000000000000000", 0x1.fffffep126F, 34},
      {"&", 0.0F, 0},
      {" &X1", 0.0F, 1},
      {"&17", 0.0F, 0},
      {"-&H10", 0.0F, 1},  // the sign is not part of the &H form
  };
  for (const ValueCase& c : cases) {
    const NumericScan scan = scan_numeric_value(c.text);
    EXPECT_EQ(scan.value, c.value) << '"' << c.text << '"';
    EXPECT_EQ(scan.consumed, c.consumed) << '"' << c.text << '"';
  }
}

void expect_overflow(const std::string& text) {
  try {
    static_cast<void>(numeric_value(text));
    ADD_FAILURE() << "no error stop for \"" << text.substr(0, 60) << '"';
  } catch (const ErrorStop& stop) {
    EXPECT_EQ(stop.kind(), StopKind::kOverflow) << text.substr(0, 60);
  }
}

// The single range reaches up to 2^127 = 1.7014118346E+38, not included:
// a value whose rounding to single precision reaches 2^127 is "Overflow".
// Halfway between 2^127 and the float below it is
// 170141178389866830818769697729071284224, and a tie goes to 2^127.
TEST(NumericValue, ReachingTwoToThe127IsOverflow) {
  for (const std::string& text : std::initializer_list<std::string>{
           "1.7014118E+38",  // the nearest float is 2^127
           "170141183460469231731687303715884105728",  // 2^127 itself
           "170141178389866830818769697729071284224",  // halfway
           // One below halfway still becomes the halfway double first.
           "170141178389866830818769697729071284223",
           "-1.7014118E38",
           "2E38",
           "3.4E38",  // a float of the IEEE range, beyond this one
           "1E39",
           "1D39",
           "1E999999999",
           "1E99999999999999999999999999999999",
           std::string(10000, '1'),
           "&H80000000000000000000000000000000",  // 2^127
           "&H" + std::string(33, 'F'),
           "&O2000000000000000000000000000000000000000000",  // 2^127
           "&O" + std::string(43, '7'),
       }) {
    expect_overflow(text);
  }
}

// The edges of the single range: up to the float below 2^127, and down to
// 2^-126 = 1.17549435E-38; a value whose rounding is below that is 0 (of
// either sign, never -0). The number text of each edge float, cut to seven
// digits, lies outside: 1.701412E+38 is "Overflow", 1.175494E-38 is 0.
TEST(NumericValue, TheEdgesOfTheSingleRange) {
  struct Case {
    std::string text;
    float value;
  };
  const float largest = 0x1.fffffep126F;
  const float smallest = std::numeric_limits<float>::min();  // 2^-126
  const Case cases[] = {
      {"1.7014117E+38", largest},
      {"170141173319264429905852091742258462720", largest},  // exactly
      {"-1.7014117E38", -largest},
      {"1.7E38", 1.7E38F},
      {"1.1754944E-38", smallest},
      {"1.17549435E-38", smallest},  // just below 2^-126, rounds up to it
      {"-1.1754944E-38", -smallest},
      {"1.175494E-38", 0.0F},  // the number text of 2^-126
      {"1.1754942E-38", 0.0F},
      {"1E-38", 0.0F},
      {"-1E-38", 0.0F},
      {"1.401298E-45", 0.0F},  // the smallest IEEE denormal
      {"1E-46", 0.0F},
      {"1E-99999", 0.0F},
      {"1E-999999999999999999999999", 0.0F},
      {"-1E-50", 0.0F},
      {"0.0000000000000000000000000000000000000000000000000001", 0.0F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const float value = numeric_value(c.text);
    EXPECT_EQ(value, c.value);
    EXPECT_FALSE(value == 0.0F && std::signbit(value));
  }
}

// Texts far longer than any field: the value is still correctly rounded.
TEST(NumericValue, VeryLongTexts) {
  const std::string zeros(10000, '0');
  EXPECT_EQ(numeric_value("." + zeros + "1E10001"), 1.0F);
  EXPECT_EQ(numeric_value("1" + zeros + "E-10000"), 1.0F);
  EXPECT_EQ(numeric_value(zeros + "42"), 42.0F);
  EXPECT_EQ(numeric_value("." + std::string(10000, '3')), 1.0F / 3.0F);
  EXPECT_EQ(numeric_value(std::string(10000, ' ') + "5"), 5.0F);
  const NumericScan spaced = scan_numeric_value(std::string(20000, ' '));
  EXPECT_EQ(spaced.value, 0.0F);
  EXPECT_EQ(spaced.consumed, 20000U);
  // 1 + 2^-24 + 2^-53 is a tie between two doubles; the even one is
  // 1 + 2^-24, itself a tie between two floats, which goes to 1. A single
  // digit far beyond the 800th tips the double up and with it the float.
  const std::string tie =
      "1.00000005960464488641292746251565404236316680908203125";
  EXPECT_EQ(numeric_value(tie), 1.0F);
  EXPECT_EQ(numeric_value(tie + std::string(5000, '0') + "1"),
            std::nextafter(1.0F, 2.0F));
}

// Decimal to double is correctly rounded; double to single then rounds
// again, as the system's own arithmetic does.
TEST(NumericValue, FormedInDoubleThenRoundedToSingle) {
  EXPECT_EQ(numeric_value("0.1"), 0.1F);
  EXPECT_EQ(numeric_value("16777217"), 16777216.0F);  // 2^24 + 1
  EXPECT_EQ(numeric_value("16777219"), 16777220.0F);
  EXPECT_EQ(numeric_value("123456789012345678901234567890"),
            static_cast<float>(123456789012345678901234567890.0));
}

// Short decimals are read by a direct way and long ones by the general
// one; either way the value is the correctly rounded one, which the C
// library's strtod also gives.
TEST(NumericValue, DecimalTextsOfEveryLengthAreCorrectlyRounded) {
  std::mt19937 engine(15);
  for (int n = 0; n < 100000; ++n) {
    std::string text = engine() % 2 == 0 ? "" : "-";
    const int digits = static_cast<int>(engine() % 26) + 1;
    const int point = static_cast<int>(engine() % (digits + 1));
    for (int i = 0; i < digits; ++i) {
      if (i == point) text += '.';
      text += static_cast<char>('0' + engine() % 10);
    }
    const double expected = std::strtod(text.c_str(), nullptr);
    ASSERT_EQ(double_numeric_value(text), expected == 0.0 ? 0.0 : expected)
        << text;
  }
  // Blanks anywhere are skipped, by both ways.
  EXPECT_EQ(double_numeric_value(" - 1 2 . 5 "), -12.5);
  EXPECT_EQ(double_numeric_value("999999999999999.5"), 999999999999999.5);
  EXPECT_EQ(double_numeric_value(".0000000000000000000001"), 1e-22);
  EXPECT_EQ(double_numeric_value(".00000000000000000000001"), 1e-23);
}

// The number text of every value reads back within the seven digits it
// carries: half a unit of the seventh digit plus half a float step.
// The number text of every value reads back within the seven digits it
// carries: half a unit of the seventh digit plus half a float step. A text
// that lies beyond the single range is "Overflow", one below it 0 (the
// edge floats themselves, and the IEEE range around this one).
TEST(NumericValue, ReadsBackNumberText) {
  for_many_floats([](float value) {
    const std::string text = number_text(value);
    const double written = std::strtod(text.c_str(), nullptr);
    if (std::fabs(written) >= 0x1.ffffffp126) {
      expect_overflow(text);
      return;
    }
    const float back = numeric_value(text);
    if (std::fabs(static_cast<float>(written)) <
        std::numeric_limits<float>::min()) {
      ASSERT_EQ(back, 0.0F) << text;
      ASSERT_FALSE(std::signbit(back)) << text;
      return;
    }
    const double magnitude = std::fabs(static_cast<double>(value));
    const double step =
        std::nextafter(std::fabs(value), std::numeric_limits<float>::max()) -
        std::fabs(value);
    const double tolerance = 0.5e-6 * magnitude * 1.000001 + step;
    ASSERT_LE(std::fabs(static_cast<double>(back) - value), tolerance)
        << "value " << value << " text " << text << " back " << back;
    ASSERT_EQ(std::signbit(back), std::signbit(value)) << text;
  });
}

TEST(NumericValue, CountsReadBackExactly) {
  for (int n = 0; n <= 100000; ++n) {
    const auto value = static_cast<float>(n);
    ASSERT_EQ(numeric_value(number_text(value)), value) << n;
  }
  EXPECT_EQ(numeric_value(number_text(10000000.0F)), 10000000.0F);
}

// ---------------------------------------------------------------------------
// Record numbers
// ---------------------------------------------------------------------------

TEST(RecordNumber, RoundsHalvesAwayFromZero) {
  const struct {
    float value;
    int number;
  } cases[] = {
      {1.0F, 1},         {1.4999999F, 1}, {1.5F, 2},         {2.5F, 3},
      {0.5F, 1},         {2.4F, 2},       {32767.0F, 32767}, {32767.4F, 32767},
      {32766.5F, 32767}, {9999.0F, 9999},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(record_number(c.value), c.number) << "value " << c.value;
  }
}

TEST(RecordNumber, ErrorStopsDecidedByTheRoundedValue) {
  const float infinity = std::numeric_limits<float>::infinity();
  const struct {
    float value;
    StopKind kind;
  } cases[] = {
      {0.0F, StopKind::kBadRecordNumber},
      {-0.0F, StopKind::kBadRecordNumber},
      {0.4F, StopKind::kBadRecordNumber},
      {-0.4F, StopKind::kBadRecordNumber},  // rounds to 0, not negative
      {-0.5F, StopKind::kIllegalFunctionCall},
      {-1.0F, StopKind::kIllegalFunctionCall},
      {-40000.0F, StopKind::kIllegalFunctionCall},
      {-infinity, StopKind::kIllegalFunctionCall},
      {32767.5F, StopKind::kOverflow},
      {32768.0F, StopKind::kOverflow},
      {1e10F, StopKind::kOverflow},
      {infinity, StopKind::kOverflow},
      {std::numeric_limits<float>::quiet_NaN(), StopKind::kOverflow},
  };
  for (const auto& c : cases) {
    try {
      static_cast<void>(record_number(c.value));
      ADD_FAILURE() << "no error stop for " << c.value;
    } catch (const ErrorStop& stop) {
      EXPECT_EQ(stop.kind(), c.kind) << "value " << c.value;
    }
  }
}

}  // namespace
}  // namespace tallix
