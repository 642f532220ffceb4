/*
 * Shows the twelve months and their chart in one of two forms, by the output the user chose. The
 * months and today's date are worked out once and handed to both parts, so that the table and the
 * chart agree. On paper both parts go through one PagedListing, which closes the device; on the
 * screen they are drawn on the console directly, and the device is closed at the end.
 */
#include "reports/owners_view.hpp"

#include <utility>

#include "common/console/console.hpp"
#include "common/console/line_input.hpp"
#include "common/screens/screen_or_printer.hpp"
#include "figures/listings/listing_columns.hpp"
#include "figures/statements/month_chart.hpp"
#include "figures/statements/twelve_months_lines.hpp"
#include "reports/paged_listing.hpp"
#include "reports/today.hpp"
#include "reports/twelve_months_screen.hpp"

namespace tallix {

namespace {

// The chart under the title, its legend on row 21, and the wait on row 22.
void show_chart(Console& console, const Figures& figures,
                const TwelveMonths& months, const CalendarDate& today) {
  console.clear();
  console.place_cursor(1, 1);
  console.print(owners_view_title(figures, today));
  console.place_cursor(2, 1);
  console.print(kChartSubtitle);
  console.place_cursor(3, 1);
  console.print(kStatementRule);
  const std::vector<std::string> rows = month_chart_rows(months);
  // Counts back from row 22 so that the chart ends on row 21 whatever its height: 18 rows start at
  // row 4, just under the rule, and more than 18 would overwrite it.
  int row = 22 - static_cast<int>(rows.size());
  for (const std::string& text : rows) {
    console.place_cursor(row++, 1);
    console.print(text);
  }
  console.place_cursor(22, 1);
  line_input_text(console, "Hit Return to Continue ", QuestionMark::kNone);
}

void print_on_paper(Console& console, ListingOutput output,
                    const Figures& figures, const TwelveMonths& months,
                    const CalendarDate& today) {
  ListingLines wide = twelve_months_lines(figures, months, today);
  PagedListing listing(console, std::move(output), std::move(wide.heading));
  for (const LineGroup& group : wide.groups) listing.lines(group);
  ListingLines table = month_chart_table(figures, months, today);
  // The table follows in the same listing, on a new page under its own heading, so the printer is
  // opened and closed once for both.
  listing.next_part(std::move(table.heading));
  for (const LineGroup& group : table.groups) listing.lines(group);
  listing.finish();
}

}  // namespace

void print_owners_view(ProgramContext& context, const Figures& figures) {
  ListingOutput output = ask_screen_or_printer(context);
  const TwelveMonths months = twelve_months(figures);
  const CalendarDate today = calendar_today(context.console);
  if (!output.to_screen()) {
    print_on_paper(context.console, std::move(output), figures, months, today);
    return;
  }
  browse_twelve_months(context.console, figures, months, today);
  show_chart(context.console, figures, months, today);
  output.device->close();
}

}  // namespace tallix
