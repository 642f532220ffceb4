/*
 * Builds the cycle title and the five heading lines that statements share, laying out the column
 * heads from left to right.
 */
#include "figures/listings/listing_columns.hpp"

#include <array>

namespace tallix {

std::string cycle_title(int cycle) {
  return "Cycle " + std::to_string(cycle) + " - " +
         std::string(month_name(cycle));
}

std::vector<std::string> statement_heading(
    std::string_view title, const Figures& figures, const CalendarDate& today,
    std::string cycles, const std::vector<ColumnHead>& heads) {
  std::string column_heads = "ACCT";
  place_at(column_heads, 7, "NAME");
  // Heads must come in rising column order: place_at() only ever appends, so a head whose column
  // is already passed lands further right.
  for (const ColumnHead& head : heads) {
    place_ending_at(column_heads, head.end_column, head.text);
  }
  return {std::string(title) + " - " + figures.books().master.company_name +
              " Date: " + books_date_text(today),
          std::move(cycles), std::string(kStatementRule),
          std::move(column_heads), std::string(kStatementRule)};
}

}  // namespace tallix
