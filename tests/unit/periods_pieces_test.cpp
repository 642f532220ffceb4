// The pure pieces of the periods program: the figure written into a field,
// the marker of a year-end close, and the date
// a standing entry is posted under.

#include <gtest/gtest.h>

#include "books/year_end.hpp"
#include "figures/model/month_activity.hpp"
#include "periods/posting_date.hpp"

namespace tallix::testing {
namespace {

// The result is dereferenced unchecked, so pass only texts that read_plain accepts.
Amount plain(std::string_view text) { return Amount::read_plain(text)->value; }

TEST(PeriodsPieces, AStandingEntryIsPostedOnItsDayInTheCyclesMonth) {
  const CalendarDate today{2026, 7, 9};
  const struct {
    const char* template_date;
    int cycle;
    int year;
    const char* posted;
  } cases[] = {
      {"01-15-2024", 4, 2026, "04-15-2026"},  // the year is the books'
      {"1/2/2026", 12, 2026, "12-02-2026"},
      {"03-31-2026", 4, 2026, "04-30-2026"},  // April is shorter
      {"01-31-2026", 2, 2026, "02-28-2026"},
      {"01-31-2026", 2, 2028, "02-29-2028"},  // a leap year
      {"01-30-2026", 2, 2100, "02-28-2100"},  // no leap year
      {"          ", 4, 2026, "07-09-2026"},  // no date: today's
      {"31-01-2026", 4, 2026, "07-09-2026"},
      {"TOMORROW", 4, 2026, "07-09-2026"},
      {"01-15-2026", 13, 2026, "07-09-2026"},  // no month of the year
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.template_date) + " in cycle " +
                 std::to_string(c.cycle));
    EXPECT_EQ(posting_date(c.template_date, c.cycle, c.year, today), c.posted);
  }
}

// Trailing zeros after the point go, and the point with them when nothing is left: 1200.50 gives
// 1200.5, 1200.00 gives 1200. No digit that carries value is lost, however small.
TEST(PeriodsPieces, AFigureIsWrittenAsItsShortestExactDecimal) {
  const struct {
    const char* amount;
    const char* written;
  } cases[] = {{"1200.00", "1200"},
               {"1200.50", "1200.5"},
               {"-15577.295", "-15577.295"},
               {"0.000", "0"},
               {"-0.10", "-0.1"},
               {"0.000000001", "0.000000001"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    EXPECT_EQ(shortest_decimal(plain(c.amount)), c.written);
    // A field holds the figure when its text has the same value.
    EXPECT_TRUE(field_holds(c.written, plain(c.amount)));
  }
  // A zero padded with blanks and a field of zero bytes both hold a zero amount, so neither counts
  // as differing from it.
  EXPECT_TRUE(field_holds("0         ", Amount{}));
  EXPECT_TRUE(field_holds(std::string(10, '\0'), Amount{}));
  EXPECT_FALSE(field_holds("1,200", plain("1200")));
  EXPECT_FALSE(field_holds("1200", plain("1350")));
}

TEST(PeriodsPieces, TheClosingMarkerReadsBackAsWritten) {
  // The second marker has a drive of two blanks, which must come back untrimmed.
  for (const ClosingMarker& marker :
       {ClosingMarker{1987, "B:", "1500"}, ClosingMarker{2026, "  ", "1001"}}) {
    const std::optional<ClosingMarker> read =
        read_marker_text(marker_text(marker));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->year, marker.year);
    EXPECT_EQ(read->data_drive, marker.data_drive);
    EXPECT_EQ(read->retained_account, marker.retained_account);
  }
  // In turn: no text, only a year, a two-digit year, a letter in the year, and a drive one
  // character short. Each must give no marker at all, not a partly filled one.
  for (const char* damaged :
       {"", "1987\n", "87\nB:\n1500\n", "19x7\nB:\n1\n", "1987\nB\n1500\n"}) {
    EXPECT_EQ(read_marker_text(damaged).has_value(), false) << damaged;
  }
  // The finished folder and the two in the making have distinct names for the same year.
  EXPECT_EQ(closed_year_folder(1987), "YEAR-1987");
  EXPECT_EQ(closed_year_in_making(1987), "YEAR-1987.new");
  EXPECT_EQ(new_year_in_making(1987), "YEAR-1987.next");
}

}  // namespace
}  // namespace tallix::testing
