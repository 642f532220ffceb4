/*
 * Lays a finished comparison out as text lines of fixed columns. The heading and the figures use
 * the same column ends, so captions and amounts stay aligned. Account lines, totals and the last
 * line all pass through one helper that writes the two years, the change and the percent, from
 * left to right; the percent is placed last because its start depends on how long the text has
 * become.
 */
#include "figures/statements/year_comparison_lines.hpp"

#include <algorithm>

#include "figures/statements/budget_report_lines.hpp"

namespace tallix {

namespace {

// Names start in column 7, so 14 characters end in column 20, before the first figure column.
constexpr std::size_t kNameRoom = 14;
constexpr int kThisYearEnd = 38;
constexpr int kLastYearEnd = kThisYearEnd + kScreenFigureWidth;
constexpr int kChangeEnd = kLastYearEnd + kScreenFigureWidth;
constexpr int kPercentWidth = 6;
constexpr int kPercentEnd = kChangeEnd + kPercentWidth;

// Columns count from 1 and the end is included: a width of 17 ending in 38 starts in 22.
constexpr int first_of(int end, int width) { return end - width + 1; }

}  // namespace

ListingLines year_comparison_lines(const Figures& this_year,
                                   const YearComparison& comparison,
                                   const CalendarDate& today, FigureRoom room) {
  ListingLines lines;
  lines.heading =
      statement_heading(comparison.title, this_year, today, comparison.cycles,
                        {{kThisYearEnd, "THIS YEAR"},
                         {kLastYearEnd, "LAST YEAR"},
                         {kChangeEnd, "CHANGE"},
                         {kPercentEnd, "%"}});
  const auto money = [&](std::string& text, int end, const Amount& amount) {
    place_figure(text, first_of(end, kScreenFigureWidth), end,
                 amount.text(comparison.places), room);
  };
  const auto with_figures = [&](std::string text, const YearFigures& two) {
    if (two.this_year) money(text, kThisYearEnd, *two.this_year);
    if (two.last_year) money(text, kLastYearEnd, *two.last_year);
    // Written even when one year is blank, with that year counted as 0.
    money(text, kChangeEnd, two.change());
    const std::string percent = percent_text(two.percent());
    if (!percent.empty()) {
      // The column's first character stays blank, so that a percent never
      // runs into the change before it.
      const std::string shown =
          figure_in_column(percent, room, kPercentWidth - 1);
      const int start = kPercentEnd - static_cast<int>(shown.size()) + 1;
      // A five-character percent starts in column 74. When the text already reaches column 75, it
      // starts in 77 instead, keeping one blank between them.
      place_at(text, std::max(start, static_cast<int>(text.size()) + 2), shown);
    }
    return text;
  };
  const auto named = [&](std::string_view name, const YearFigures& two) {
    std::string text;
    // Unlike an account's name, this one is not cut to kNameRoom.
    place_at(text, 7, name);
    return with_figures(std::move(text), two);
  };
  for (const ComparedSection& section : comparison.sections) {
    lines.add(std::string(section.heading));
    for (const ComparedLine& line : section.lines) {
      std::string text(line.number);
      place_at(text, 7, std::string_view(line.name).substr(0, kNameRoom));
      // A title is a heading: its figures only when it has any.
      const bool shown = !line.title ||
                         !line.figures.this_year.value_or(Amount()).is_zero() ||
                         !line.figures.last_year.value_or(Amount()).is_zero();
      lines.add(shown ? with_figures(std::move(text), line.figures) : text);
    }
    lines.add(named(section.total_name, section.total));
    lines.add(std::string());
  }
  lines.add(std::string(kStatementRule));
  lines.add(named(comparison.last_name, comparison.last));
  return lines;
}

}  // namespace tallix
