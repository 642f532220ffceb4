/*
 * Holds is_plain_decimal to a table of chosen texts, then to Amount::read_plain over random ones,
 * where a text must pass the check exactly when the reader returns a value.
 */
#include "books/plain_decimal.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "figures/model/amount.hpp"

namespace tallix::testing {
namespace {

TEST(PlainDecimal, TheFormTheFiguresReadExactly) {
  struct Case {
    std::string text;
    bool plain;
  };
  // Blanks or a NUL around a number, or nothing but blanks, still pass. Nine decimals and nineteen
  // whole digits are the longest accepted here; leading zeros do not count, so the last text
  // passes with 22 digits.
  const Case cases[] = {
      {"1250", true},
      {" -15.00 ", true},
      {"+.5", true},
      {"5.", true},
      {"007", true},
      {"", true},
      {"   ", true},
      {std::string("1\0", 2), true},
      {"1,250.00", false},
      {"$64.00", false},
      {"1.250,00", false},
      {"1E3", false},
      {"12 3", false},
      {"-", false},
      {".", false},
      {"+-5", false},
      {"5-", false},
      {"1.2.3", false},
      {"- 5", false},
      {"abc", false},
      {"0.123456789", true},
      {"0.1234567890", false},
      {"1234567890123456789", true},
      {"12345678901234567890", false},
      {"0001234567890123456789", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(is_plain_decimal(c.text), c.plain) << '"' << c.text << '"';
  }
}

// The entry screens refuse exactly what the check names: any text, the two
// agree.
TEST(PlainDecimal, AgreesWithTheFiguresOverDrawnTexts) {
  // The NUL is appended apart, because a string built from a literal ends at the first one.
  const std::string alphabet = std::string(" 0123456789..+-,E$a") + '\0';
  std::mt19937 random(17);
  std::uniform_int_distribution<std::size_t> length(0, 24);
  std::uniform_int_distribution<std::size_t> letter(0, alphabet.size() - 1);
  for (int n = 0; n < 50000; ++n) {
    std::string text(length(random), ' ');
    for (char& c : text) c = alphabet[letter(random)];
    EXPECT_EQ(is_plain_decimal(text), Amount::read_plain(text).has_value())
        << '"' << text << '"';
  }
}

}  // namespace
}  // namespace tallix::testing
