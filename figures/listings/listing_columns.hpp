#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "books/cycle_months.hpp"
#include "common/records/field_text.hpp"
#include "figures/listings/figure_column.hpp"
#include "figures/model/calendar_date.hpp"
#include "figures/model/figures.hpp"

namespace tallix {

// How the statements' listings lay out a line: text from a column (from 1),
// or ending in one. A line already past the column gets one blank first, so
// a figure too wide for its column pushes the line out and is never cut.
inline void place_at(std::string& line, int column, std::string_view text) {
  const auto start = static_cast<std::size_t>(column - 1);
  if (line.size() < start) {
    line.resize(start, ' ');
  } else if (line.size() > start) {
    line += ' ';
  }
  line += text;
}

inline void place_ending_at(std::string& line, int end_column,
                            std::string_view text) {
  const int start = end_column - static_cast<int>(text.size()) + 1;
  place_at(line, start < 1 ? 1 : start, text);
}

// A figure ending in `end_column` of a column that starts at
// `first_column`: on the screen one too wide for the column shows as the
// overflow mark, elsewhere it is whole and pushes the line out.
inline void place_figure(std::string& line, int first_column, int end_column,
                         std::string figure, FigureRoom room) {
  place_ending_at(
      line, end_column,
      figure_in_column(std::move(figure), room, end_column - first_column + 1));
}

// The number a listing shows for a chart line: its record's, else its index
// entry's.
inline std::string_view listed_number(const ChartAccount& account) {
  return without_padding(account.record_number != 0 ? account.account.number()
                                                    : account.index_number);
}

// "Cycle 3 - March".
std::string cycle_title(int cycle);

// The rule under a heading: 76 dashes.
inline constexpr std::string_view kStatementRule =
    "----------------------------------------------------------------------"
    "------";

// A figure column's head, ending in the figures' last column.
struct ColumnHead {
  int end_column = 0;
  std::string_view text;
};

// A statement's heading: "<title> - <company> Date: <today>", the line that
// names its cycles, then ACCT, NAME and the figure columns' heads between
// two rules.
std::vector<std::string> statement_heading(
    std::string_view title, const Figures& figures, const CalendarDate& today,
    std::string cycles, const std::vector<ColumnHead>& heads);

}  // namespace tallix
