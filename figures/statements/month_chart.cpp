/*
 * Draws twelve cycles of income, expenses and net income as a character chart, and sets the same
 * figures out as a table for the printer. The chart first fixes a scale that holds every amount,
 * then goes down band by band, asking covers whether a bar fills the cell and band_of where the
 * net mark belongs. Rows are written in place at full width and lose their trailing blanks only at
 * the end.
 */
#include "figures/statements/month_chart.hpp"

#include <cmath>

#include "figures/listings/listing_columns.hpp"
#include "figures/statements/twelve_months_lines.hpp"

namespace tallix {

namespace {

constexpr int kMarkEnd = 12;
constexpr int kAxisColumn = 13;
constexpr int kCycleWidth = 5;
constexpr char kAxis = '\xB3';      // │
constexpr char kAxisTick = '\xB4';  // ┤
constexpr char kAxisFoot = '\xC0';  // └
constexpr char kAxisLine = '\xC4';  // ─

// Whether a bar from zero to `value` covers at least half of band `band`.
bool covers(const ChartScale& scale, const Amount& value, int band) {
  const double zero = scale.zero_edge();
  const double top = scale.position(value);
  // With zero at edge 0, a bar reaching 2.4 fills band 1 (middle 1.5) but not band 2 (middle 2.5).
  // With zero at edge 3, a bar down to 1.5 fills bands 2 and 1. An amount of zero fills nothing.
  const double middle = band + 0.5;
  return top >= zero ? (middle > zero && middle <= top)
                     : (middle < zero && middle >= top);
}

// The band an amount lies in (an amount on an edge: the band below it,
// zero the band above).
int band_of(const ChartScale& scale, const Amount& value) {
  const double at = scale.position(value);
  int band = static_cast<int>(std::floor(at));
  // A positive amount at exactly 3.0 goes to band 2, the last one its bar would fill. A negative
  // amount on an edge keeps the band above that edge, for the same reason.
  if (!value.is_zero() && at == std::floor(at) && !value.negative()) --band;
  // Zero on the topmost edge, when no amount is positive, would give a band past the last; the
  // clamp brings it back, as it does amounts beyond the scale.
  return std::clamp(band, 0, scale.bands - 1);
}

// Columns count from 1. The glyph replaces a character, so the row must already reach that column.
void put(std::string& row, int column, char glyph) {
  row[static_cast<std::size_t>(column - 1)] = glyph;
}

}  // namespace

ChartScale month_chart_scale(const TwelveMonths& months, int most_bands) {
  std::vector<Amount> amounts;
  for (int cycle = 1; cycle <= 12; ++cycle) {
    amounts.push_back(months.total_income.month(cycle));
    amounts.push_back(months.total_expenses.month(cycle));
    amounts.push_back(months.net_income.month(cycle));
  }
  return chart_scale(amounts, most_bands);
}

std::vector<std::string> month_chart_rows(const TwelveMonths& months) {
  const ChartScale scale = month_chart_scale(months, kChartBands);
  const int zero = scale.zero_edge();
  std::vector<std::string> rows;
  // Highest band first, because the rows are shown from the top down.
  for (int band = scale.bands - 1; band >= 0; --band) {
    std::string row(79, ' ');
    const int top_edge = band + 1;
    // Counting from zero's edge keeps zero among the marked ones: with 15 bands and zero at edge
    // 5, the odd edges 1 to 15 are marked.
    const bool marked = scale.bands <= 8 || (top_edge - zero) % 2 == 0;
    if (marked) {
      const std::string mark = scale.mark(top_edge);
      // "20000" starts at column 8 to end in 12. A mark of more than 12 characters starts at
      // column 1, as the index below must not go negative.
      const int start =
          std::max(1, kMarkEnd - static_cast<int>(mark.size()) + 1);
      row.replace(static_cast<std::size_t>(start - 1), mark.size(), mark);
    }
    put(row, kAxisColumn, marked ? kAxisTick : kAxis);
    for (int cycle = 1; cycle <= 12; ++cycle) {
      // Cycle 1 takes columns 15 to 19 and cycle 12 columns 70 to 74, inside the 79 of the row.
      const int first = kFirstBarColumn + kCycleWidth * (cycle - 1);
      if (covers(scale, months.total_income.month(cycle), band)) {
        put(row, first, kIncomeBar);
        put(row, first + 1, kIncomeBar);
      }
      if (covers(scale, months.total_expenses.month(cycle), band)) {
        put(row, first + 2, kExpenseBar);
        put(row, first + 3, kExpenseBar);
      }
      // The net mark has a column of its own, so it never overwrites a bar, and it appears in
      // exactly one band per cycle.
      if (band_of(scale, months.net_income.month(cycle)) == band) {
        put(row, first + 4, kNetMark);
      }
    }
    rows.push_back(row);
  }
  std::string foot(79, ' ');
  put(foot, kAxisColumn, kAxisFoot);
  for (int column = kAxisColumn + 1;
       column < kFirstBarColumn + kCycleWidth * 12; ++column) {
    put(foot, column, kAxisLine);
  }
  // The bottom edge is no band's top edge, so the loop above cannot mark it; a zero lying there is
  // written on the foot.
  if (zero == 0) {
    foot.replace(static_cast<std::size_t>(kMarkEnd - 1), 1, "0");
  }
  rows.push_back(foot);
  std::string names;
  for (int cycle = 1; cycle <= 12; ++cycle) {
    place_at(names, kFirstBarColumn + kCycleWidth * (cycle - 1),
             month_abbreviation(cycle));
  }
  rows.push_back(names);
  std::string legend;
  place_at(legend, kFirstBarColumn,
           std::string(2, kIncomeBar) + " Income   " +
               std::string(2, kExpenseBar) + " Expenses   " + kNetMark +
               " Net income");
  rows.push_back(legend);
  // Trimming has to wait until here, since put needs the full row.
  for (std::string& row : rows) {
    while (!row.empty() && row.back() == ' ') row.pop_back();
  }
  return rows;
}

std::string owners_view_title(const Figures& figures,
                              const CalendarDate& today) {
  return "Owner's View - " + figures.books().master.company_name +
         " Date: " + books_date_text(today);
}

ListingLines month_chart_table(const Figures& figures,
                               const TwelveMonths& months,
                               const CalendarDate& today) {
  // With a figure width of 17 the columns run from 24 to 40, 42 to 58 and 60 to 76.
  constexpr int kIncomeEnd = 40;
  constexpr int kExpensesEnd = 58;
  constexpr int kNetEnd = 76;
  const std::string rule(kStatementRule);
  std::string heads = "CYCLE";
  place_at(heads, 8, "MONTH");
  place_ending_at(heads, kIncomeEnd, "INCOME");
  place_ending_at(heads, kExpensesEnd, "EXPENSES");
  place_ending_at(heads, kNetEnd, "NET INCOME");
  ListingLines lines;
  lines.heading = {owners_view_title(figures, today),
                   std::string(kChartSubtitle), rule, heads, rule};
  const auto figures_line = [&](std::string text, const Amount& income,
                                const Amount& expenses, const Amount& net) {
    place_figure(text, kIncomeEnd - kScreenFigureWidth + 1, kIncomeEnd,
                 figures.money(income), FigureRoom::kWhole);
    place_figure(text, kExpensesEnd - kScreenFigureWidth + 1, kExpensesEnd,
                 figures.money(expenses), FigureRoom::kWhole);
    place_figure(text, kNetEnd - kScreenFigureWidth + 1, kNetEnd,
                 figures.money(net), FigureRoom::kWhole);
    return text;
  };
  // Each cycle gets its line, even one whose figures are all zero.
  for (int cycle = 1; cycle <= 12; ++cycle) {
    std::string text = std::to_string(cycle);
    place_at(text, 8, month_name(cycle));
    lines.add(figures_line(text, months.total_income.month(cycle),
                           months.total_expenses.month(cycle),
                           months.net_income.month(cycle)));
  }
  lines.add(rule);
  // The year's figures are the totals held in TwelveMonths, not a sum of the lines above.
  lines.add(figures_line("YEAR", months.total_income.total,
                         months.total_expenses.total, months.net_income.total));
  return lines;
}

}  // namespace tallix
