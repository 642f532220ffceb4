/*
 * Lays the twelve months out as text in two shapes: a wide listing whose columns follow its widest
 * figures, and a screen window of four cycles in fixed columns. Either way a MonthColumns is
 * filled first and handed to month_lines, which makes the lines from top to bottom and passes them
 * one at a time to a callback. That callback is the caller's own or the one collected() supplies
 * to gather them into a ListingLines.
 */
#include "figures/statements/twelve_months_lines.hpp"

#include <algorithm>
#include <functional>

#include "figures/listings/listing_columns.hpp"

namespace tallix {

namespace {

constexpr int kNameColumn = 7;
constexpr int kNameWidth = 16;
constexpr int kShortestName = 8;
constexpr int kPrinterWidth = 132;

// Where each figure of a line goes: the cycles shown (0 for the year's
// total), the last column of each, how wide each column is.
struct MonthColumns {
  // The three lists run side by side, one entry per column from left to right. The last end must
  // be the rightmost, since the rule takes its length from it.
  std::vector<int> cycles;
  std::vector<int> ends;
  std::vector<int> widths;
  int name_width = kNameWidth;
  FigureRoom room = FigureRoom::kWhole;
};

// Cycle 0 has to be caught here, because month() would look it up at index -1.
const Amount& figure_of(const MonthFigures& figures, int cycle) {
  return cycle == 0 ? figures.total : figures.month(cycle);
}

std::string heading_first_line(const Figures& figures,
                               const CalendarDate& today) {
  return "Twelve Months - " + figures.books().master.company_name +
         " Date: " + books_date_text(today);
}

using EachLine = std::function<void(ListingPart, std::string_view)>;

void month_lines(const Figures& figures, const TwelveMonths& months,
                 const std::vector<std::string>& first_lines,
                 const MonthColumns& columns, const EachLine& each) {
  // The rule reaches the last column but is never shorter than 76: the window, ending in column
  // 79, gets 79 dashes.
  const std::string rule(
      static_cast<std::size_t>(std::max(76, columns.ends.back())), '-');
  std::string heads = "ACCT";
  place_at(heads, kNameColumn, "NAME");
  for (std::size_t at = 0; at < columns.cycles.size(); ++at) {
    const int cycle = columns.cycles[at];
    place_ending_at(heads, columns.ends[at],
                    cycle == 0 ? std::string("TOTAL")
                               : std::string(month_abbreviation(cycle)));
  }
  for (const std::string& line : first_lines) each(ListingPart::kHeading, line);
  each(ListingPart::kHeading, rule);
  each(ListingPart::kHeading, heads);
  each(ListingPart::kHeading, rule);
  const auto add = [&](const std::string& line) {
    each(ListingPart::kBody, line);
  };
  const auto figures_line = [&](std::string text, const MonthFigures& row) {
    for (std::size_t at = 0; at < columns.cycles.size(); ++at) {
      const int cycle = columns.cycles[at];
      // A blank keeps a cycle that was not counted apart from one that was counted and came to
      // zero.
      if (cycle != 0 && !months.counts(cycle)) continue;  // not counted: empty
      const int end = columns.ends[at];
      // Columns count from 1 and both ends belong to the room: in the window the first figure has
      // 34 - 10 + 1 = 25 to 34 and the next 36 to 45, which leaves 35 blank.
      place_figure(text, end - columns.widths[at] + 1, end,
                   figures.money(figure_of(row, columns.cycles[at])),
                   columns.room);
    }
    return text;
  };
  const auto total_line = [&](std::string_view name, const MonthFigures& row) {
    std::string text;
    place_at(text, kNameColumn, name);
    return figures_line(text, row);
  };
  const auto section = [&](std::string_view name,
                           const std::vector<TwelveMonthsLine>& accounts,
                           std::string_view total_name,
                           const MonthFigures& total) {
    add(std::string(name));
    for (const TwelveMonthsLine& line : accounts) {
      const ChartAccount& account = figures.account(line.account);
      std::string text(listed_number(account));
      const std::string_view name_text =
          without_padding(account.account.name());
      place_at(
          text, kNameColumn,
          name_text.substr(0, static_cast<std::size_t>(columns.name_width)));
      // A title is a heading: its figures only when it has any.
      add(account.title() && line.figures.is_zero()
              ? text
              : figures_line(text, line.figures));
    }
    add(total_line(total_name, total));
    add(std::string());
  };
  section("INCOME", months.income, "TOTAL INCOME", months.total_income);
  section("EXPENSES", months.expenses, "TOTAL EXPENSES", months.total_expenses);
  add(rule);
  add(total_line("NET INCOME", months.net_income));
}

// Runs `make` with a callback that sorts the lines into heading and body. Each line is copied, as
// its text is good only during the call.
ListingLines collected(const std::function<void(const EachLine&)>& make) {
  ListingLines lines;
  make([&](ListingPart part, std::string_view line) {
    if (part == ListingPart::kHeading) {
      lines.heading.emplace_back(line);
    } else {
      lines.add(std::string(line));
    }
  });
  return lines;
}

// The widest figure the listing shows in a month's column and in the
// total's.
struct Widest {
  int month = 0;
  int total = 0;
};

// Measures the accounts and the three total rows alike, since a total can be wider than every
// account it sums. Months and year's totals are kept apart so that a long total does not widen the
// twelve month columns.
Widest widest_figures(const Figures& figures, const TwelveMonths& months) {
  std::size_t month = 0;
  std::size_t total = 0;
  // One text for every figure measured, its room kept.
  std::string text;
  const auto width = [&](const Amount& figure) {
    // append_money writes at the end of the text, so without this each width would include the
    // figures before it.
    text.clear();
    figures.append_money(text, figure);
    return text.size();
  };
  const auto measure = [&](const MonthFigures& row) {
    for (const Amount& figure : row.months) {
      month = std::max(month, width(figure));
    }
    total = std::max(total, width(row.total));
  };
  for (const auto* section : {&months.income, &months.expenses}) {
    for (const TwelveMonthsLine& line : *section) measure(line.figures);
  }
  measure(months.total_income);
  measure(months.total_expenses);
  measure(months.net_income);
  return Widest{static_cast<int>(month), static_cast<int>(total)};
}

}  // namespace

void for_each_twelve_months_line(const Figures& figures,
                                 const TwelveMonths& months,
                                 const CalendarDate& today,
                                 const EachLine& each) {
  // Each column holds its widest figure and a blank before it ("TOTAL" and
  // the month heads included).
  const Widest widest = widest_figures(figures, months);
  // Six characters are the least a figure gets, and one more is the blank: a widest month of 4
  // gives a column of 7, one of 9 a column of 10.
  const int month_column = std::max(6, widest.month) + 1;
  const int total_column = std::max(6, widest.total) + 1;
  MonthColumns columns;
  // The name gets what the figures leave of 132 columns, within 8 to 16. Widest figures of 8 and 9
  // give columns of 9 and 10, so 132 - 6 - 108 - 10 = 8 is left and the line ends at 132 exactly.
  // With 9 and 10 the sum falls to -5, the name stays at 8 and the line runs to 145.
  columns.name_width = std::clamp(
      kPrinterWidth - (kNameColumn - 1) - 12 * month_column - total_column,
      kShortestName, kNameWidth);
  // Starts at the last column of the name; each column then moves the end on by its full width,
  // blank included.
  int end = kNameColumn - 1 + columns.name_width;
  // Step 13 is the year's total, stored as cycle 0, the mark month_lines and figure_of know it by.
  for (int cycle = 1; cycle <= 13; ++cycle) {
    const int column = cycle == 13 ? total_column : month_column;
    end += column;
    columns.cycles.push_back(cycle == 13 ? 0 : cycle);
    columns.ends.push_back(end);
    columns.widths.push_back(column - 1);
  }
  month_lines(figures, months,
              {heading_first_line(figures, today), months.cycles_title()},
              columns, each);
}

ListingLines twelve_months_lines(const Figures& figures,
                                 const TwelveMonths& months,
                                 const CalendarDate& today) {
  return collected([&](const EachLine& each) {
    for_each_twelve_months_line(figures, months, today, each);
  });
}

ListingLines twelve_months_window(const Figures& figures,
                                  const TwelveMonths& months,
                                  const CalendarDate& today, int first_cycle) {
  // A start past 9 is drawn back so that four cycles still follow: 12 shows cycles 9 to 12.
  first_cycle = std::clamp(first_cycle, 1, kLastWindowStart);
  const int last_cycle = first_cycle + kMonthsInWindow - 1;
  MonthColumns columns;
  columns.room = FigureRoom::kScreenColumns;
  for (int cycle = first_cycle; cycle <= last_cycle; ++cycle) {
    columns.cycles.push_back(cycle);
    // Steps of 11 hold a figure of 10 and a blank. The name, 16 wide from column 7, ends in 22,
    // well before the first figure's room at 25.
    columns.ends.push_back(34 + 11 * (cycle - first_cycle));
    columns.widths.push_back(10);
  }
  columns.cycles.push_back(0);
  // The total has 11 characters, columns 69 to 79, after the blank in 68.
  columns.ends.push_back(79);
  columns.widths.push_back(11);
  const std::vector<std::string> first_lines = {
      heading_first_line(figures, today),
      "Cycles " + std::to_string(first_cycle) + " to " +
          std::to_string(last_cycle) + " - " +
          std::string(month_name(first_cycle)) + " to " +
          std::string(month_name(last_cycle))};
  return collected([&](const EachLine& each) {
    month_lines(figures, months, first_lines, columns, each);
  });
}

}  // namespace tallix
