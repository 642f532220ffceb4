// A transaction's two lines in a listing of transactions: each field at its
// column and in its width, whatever the fields' lengths as given.

#include "books/transaction_listing_lines.hpp"

#include <gtest/gtest.h>

#include <string>

#include "import/import_lines.hpp"

namespace tallix::testing {
namespace {

TEST(TransactionListingLines, EachFieldStandsAtItsColumnInItsWidth) {
  // The first two cases expect the same line, so blanks stored with a field and blanks added for
  // its width come out alike. The third shows the cuts: 20 characters of description, 10 of
  // amount, 10 of date and 3 of cycle.
  const struct {
    const char* what;
    Transaction transaction;
    const char* line_a;
  } cases[] = {
      {"fields as stored",
       {"Rent for March      ", " 3 ", "500       ", "03-01-1986", "3010",
        "101 "},
       " 7       Rent for March                500                 "
       "03-01-1986 3 "},
      {"short fields padded",
       {"Rent", " 3", "500", "03-01-1986", "3010", "101"},
       " 7       Rent                          500                 "
       "03-01-1986 3 "},
      {"long fields cut",
       {"A description longer than twenty", " 12.5", "12345678901",
        "03-01-1986x", "30100", "1010"},
       " 7       A description longer          1234567890          "
       "03-01-1986 12"},
  };
  // One string serves all calls, so put_listing_fields must replace what it held and not add to
  // it.
  std::string line;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    put_listing_fields(line, transaction_line_a(" 7 ", view_of(c.transaction)));
    EXPECT_EQ(line, c.line_a);
    // 9 for the number, 20 and a gap of 10 for the description, 10 and a gap of 10 for the amount:
    // 59.
    EXPECT_EQ(line.find("03-01-1986"), 59U);
  }
  put_listing_fields(
      line, transaction_line_a(" 9999 ", view_of(cases[0].transaction)));
  EXPECT_EQ(line.substr(0, 9), " 9999    ");
}

TEST(TransactionListingLines, TheSidesStandAt10And40) {
  std::string line;
  // 9 blanks, 9 characters and 21 blanks put the second side at offset 39, column 40.
  put_listing_fields(line, transaction_line_b("3010 Rent", "101  Cash"));
  EXPECT_EQ(line, std::string(9, ' ') + "3010 Rent" + std::string(21, ' ') +
                      "101  Cash");
  // The import lists each number in 4 characters, each name in 16.
  const Transaction imported{"Rent", " 3", "500", "03-01-1986", "301", "101"};
  // Here 9 + 4 + 1 + 16 + 9 gives the same 39.
  EXPECT_EQ(report_line_b(imported, "Rent", "A cash name longer than 16"),
            std::string(9, ' ') + "301  Rent            " +
                std::string(9, ' ') + "101  A cash name long");
}

}  // namespace
}  // namespace tallix::testing
