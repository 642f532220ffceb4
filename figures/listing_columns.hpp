#pragma once

#include <string>
#include <string_view>

#include "figures/figures.hpp"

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

// How a figure too wide for its column is shown: whole, pushing the line
// out (the printer, the command line, the exports), or as the overflow mark,
// "*" across the column (the 80-column screen).
enum class FigureFit { kWhole, kMarked };

// A figure ending in `end_column` of a column that starts at
// `first_column`.
inline void place_figure(std::string& line, int first_column, int end_column,
                         std::string_view figure, FigureFit fit) {
  const int width = end_column - first_column + 1;
  if (fit == FigureFit::kMarked && static_cast<int>(figure.size()) > width) {
    place_ending_at(line, end_column,
                    std::string(static_cast<std::size_t>(width), '*'));
    return;
  }
  place_ending_at(line, end_column, figure);
}

// A field as stored with its padding taken off the end.
inline std::string_view without_padding(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) {
    text.remove_suffix(1);
  }
  return text;
}

// The number a listing shows for a chart line: its record's, else its index
// entry's.
inline std::string_view listed_number(const ChartAccount& account) {
  return without_padding(account.record_number != 0 ? account.account.number()
                                                    : account.index_number);
}

// "January" ... "December" for cycles 1 to 12.
std::string_view month_name(int cycle);

// "Cycle 3 - March".
std::string cycle_title(int cycle);

// The rule under a heading: 76 dashes.
inline constexpr std::string_view kStatementRule =
    "----------------------------------------------------------------------"
    "------";

}  // namespace tallix
