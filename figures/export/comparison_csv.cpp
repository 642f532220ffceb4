/*
 * Walks a year comparison section by section and hands each line to a RowSink as text fields. The
 * CSV writer is the same walk over a CsvRows sink, so a change to the rows changes the CSV with
 * them.
 */
#include "figures/export/comparison_csv.hpp"

#include <string>

#include "figures/export/csv_row.hpp"
#include "figures/export/names.hpp"

namespace tallix {

void year_comparison_rows(const YearComparison& comparison, RowSink& rows) {
  rows.row({"account", "name", "section", "this_year", "last_year", "change",
            "percent"});
  const auto money = [&](const std::optional<Amount>& amount) {
    return amount ? amount->text(comparison.places) : std::string();
  };
  // The change is written even when one of the years is missing and its own field stays empty.
  const auto row = [&](const std::string& number, const std::string& name,
                       std::string_view section, const YearFigures& two) {
    const std::optional<Percent> percent = two.percent();
    // These seven fields must keep the order of the column names given in the first row.
    rows.row({field_utf8(number), field_utf8(name), std::string(section),
              money(two.this_year), money(two.last_year),
              two.change().text(comparison.places),
              percent ? percent->text() : std::string()});
  };
  for (const ComparedSection& section : comparison.sections) {
    for (const ComparedLine& line : section.lines) {
      row(line.number, line.name, section.csv_name, line.figures);
    }
    row(std::string(), std::string(section.total_name), "total", section.total);
  }
  // The closing figure belongs to no section, so it is written once, after the loop.
  row(std::string(), std::string(comparison.last_name), "total",
      comparison.last);
}

void write_year_comparison_csv(const YearComparison& comparison,
                               TextSink& sink) {
  CsvRows rows(sink);
  year_comparison_rows(comparison, rows);
}

}  // namespace tallix
