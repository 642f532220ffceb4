#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "figures/model/figures.hpp"

namespace tallix {

// A figure of this year and of last year, in the statement's signs; none
// where the account is not on that year's chart.
struct YearFigures {
  std::optional<Amount> this_year;
  std::optional<Amount> last_year;
  // This year less last year, a figure missing counted as 0.
  Amount change() const;
  // The change as a percent of last year's figure (its size, whatever its
  // sign); none when last year's is missing or 0.
  std::optional<Percent> percent() const;
};

// One line of a comparison: an account (its number and name as listed,
// code page 437) or a named line of the equity ("Net income"), whose number
// is empty.
struct ComparedLine {
  std::string number;
  std::string name;
  bool title = false;    // a title account: a heading without figures at 0
  bool deleted = false;  // deleted on the chart it is listed from
  YearFigures figures;
};

// A section of the statement: its heading, its lines, its total.
struct ComparedSection {
  std::string_view heading;   // "INCOME"
  std::string_view csv_name;  // "income"
  std::vector<ComparedLine> lines;
  std::string_view total_name;  // "TOTAL INCOME"
  YearFigures total;
};

// A statement of this year beside the same statement of last year, at the
// same cycle: the accounts of both years matched by number (in the charts'
// listing order), an account on one chart only with the other year empty;
// an account on both charts but in one year's statement only (no figure
// that year) with 0 for the other. The last line ("NET INCOME", "TOTAL
// LIABILITIES AND EQUITY") follows the sections after a rule.
struct YearComparison {
  std::string_view title;  // "Income Statement", "Balance Sheet"
  std::string cycles;      // the line that names the cycles compared
  int places = 2;          // the more of the two books'
  std::vector<ComparedSection> sections;
  std::string_view last_name;
  YearFigures last;
};

// Which figures of the income statement are compared.
enum class IncomeSpan { kCycle, kYearToDate };

// The income statement of cycle N (1 to 12) of both years.
YearComparison compare_income(const Figures& this_year,
                              const Figures& last_year, int cycle,
                              IncomeSpan span);
// The balance sheet at the end of cycle N (0: every cycle) of both years.
YearComparison compare_balance_sheet(const Figures& this_year,
                                     const Figures& last_year,
                                     int through_cycle);

}  // namespace tallix
