/*
 * Writes one HTML page that sets the statements one after another, each in a section with its
 * table, and draws the twelve cycles as an SVG chart. The page goes to the sink piece by piece in
 * reading order. The tables are fed by the same row functions that make the CSV files: they hand
 * rows to a row sink, which here turns them into HTML. A table's end tags come from its
 * destructor, so each table lives in a block of its own that closes before the section does.
 */
#include "figures/export/owner_pack.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "figures/export/comparison_csv.hpp"
#include "figures/export/names.hpp"
#include "figures/export/statement_csv.hpp"
#include "figures/listings/listing_columns.hpp"
#include "figures/statements/balance_sheet.hpp"
#include "figures/statements/budget_report.hpp"
#include "figures/statements/chart_scale.hpp"
#include "figures/statements/income_statement.hpp"
#include "figures/statements/month_chart.hpp"
#include "figures/statements/twelve_months.hpp"
#include "figures/statements/twelve_months_lines.hpp"
#include "figures/statements/year_comparison.hpp"

namespace tallix {

namespace {

// Each statement a section of its own; printed, a section ends its page,
// the tables in a smaller type, and the twelve months (sixteen columns) on
// a page turned on its side. The chart shrinks to the width there is.
constexpr std::string_view kStyle =
    "body{font-family:sans-serif;margin:2em;color:#111}"
    "h1{font-size:1.5em;margin-bottom:0}"
    "p.date{margin-top:.2em;color:#444}"
    "section{margin-bottom:3em}"
    "table{border-collapse:collapse;font-size:.9em}"
    "th,td{padding:.15em .6em;text-align:left;white-space:nowrap}"
    "th{border-bottom:1px solid #444}"
    "td.n,th.n{text-align:right;font-variant-numeric:tabular-nums}"
    "tr.total td{font-weight:bold;border-top:1px solid #999}"
    "svg{display:block;max-width:100%;height:auto}"
    "svg text{font-family:sans-serif;font-size:11px}"
    "@page{margin:12mm}"
    "@page wide{size:landscape}"
    "@media print{body{margin:0}"
    "table{font-size:7.5pt}"
    "th,td{padding:.1em .35em}"
    "#twelve-months{page:wide}"
    "section{break-after:page;page-break-after:always}"
    "section:last-of-type{break-after:auto;page-break-after:auto}}";

// The rows of a statement as an HTML table: its first row the heads; the
// fields after the first three (account, name and section or type) are
// figures.
class HtmlTable final : public RowSink {
 public:
  explicit HtmlTable(TextSink& sink) : sink_(sink) {}
  ~HtmlTable() override {
    // The end tags match the start tags of the first row, so a table that got no row writes no
    // tags at all.
    sink_.write(heads_done_ ? "</tbody></table>\n" : "");
  }
  // A copy would write the end tags a second time.
  HtmlTable(const HtmlTable&) = delete;
  HtmlTable& operator=(const HtmlTable&) = delete;

  void row(const std::vector<std::string>& fields) override {
    std::string text;
    const bool heads = !heads_done_;
    if (heads) {
      text += "<table><thead><tr>";
    } else {
      // The word "total" in the third field comes from the row functions; a change of it there
      // would lose the bold type here. Equity lines carry "equity" and stay plain.
      const bool total = fields.size() > 2 && fields[2] == "total";
      text += total ? "<tr class=\"total\">" : "<tr>";
    }
    for (std::size_t at = 0; at < fields.size(); ++at) {
      const char* cell = heads ? "th" : "td";
      text += '<';
      text += cell;
      // Counted from 0, the fields from 3 on are figures; the heads get the class too, so head and
      // figures line up.
      if (at >= 3) text += " class=\"n\"";
      text += '>';
      text += html_escaped(fields[at]);
      text += "</";
      text += cell;
      text += '>';
    }
    text += heads ? "</tr></thead><tbody>\n" : "</tr>\n";
    heads_done_ = true;
    sink_.write(text);
  }

 private:
  TextSink& sink_;
  bool heads_done_ = false;
};

// Leaves the section open: the caller writes its end tag after the content. The id goes in as it
// stands, so it must be a plain word; title and cycles are escaped.
void section_start(TextSink& sink, std::string_view id, std::string_view title,
                   std::string_view cycles) {
  sink.write("<section id=\"" + std::string(id) + "\"><h2>" +
             html_escaped(title) + "</h2><p>" + html_escaped(cycles) +
             "</p>\n");
}

// A coordinate of the drawing, to one decimal.
std::string number(double value) {
  char text[64] = {};
  // std::to_chars takes no notice of the locale, so the decimal sign is a point, as SVG needs; a
  // comma would split one coordinate in two.
  const auto [end, error] = std::to_chars(text, text + sizeof text, value,
                                          std::chars_format::fixed, 1);
  return error == std::errc() ? std::string(text, end) : std::string("0");
}

// The twelve cycles as bars: income and expenses side by side, the net
// income a dot joined by a line, the scale's marks at the left.
void write_chart(const TwelveMonths& months, TextSink& sink) {
  // The plot is 340 - 20 - 40 = 280 high, and each cycle gets (760 - 90 - 10) / 12 = 55 of the
  // width. The left margin holds the scale's marks, the bottom one the month names and the legend.
  constexpr double kWidth = 760;
  constexpr double kHeight = 340;
  constexpr double kLeft = 90;
  constexpr double kTop = 20;
  constexpr double kBottom = 40;
  constexpr double kPlot = kHeight - kTop - kBottom;
  constexpr double kCycleWidth = (kWidth - kLeft - 10) / 12;
  const ChartScale scale = month_chart_scale(months, 10);
  // An amount beyond the scale stops at its edge.
  const auto y_of = [&](const Amount& amount) {
    // The position counts bands from the bottom while SVG's y grows downward, hence the 1 - at /
    // bands: on a scale of 4 bands, position 3 lies at 20 + 280 * (1 - 0.75) = 90.
    const double at = std::clamp(scale.position(amount), 0.0,
                                 static_cast<double>(scale.bands));
    return kTop + kPlot * (1 - at / scale.bands);
  };
  const double zero_y =
      kTop + kPlot * (1 - static_cast<double>(scale.zero_edge()) / scale.bands);
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                    number(kWidth) + "\" height=\"" + number(kHeight) +
                    "\" viewBox=\"0 0 " + number(kWidth) + " " +
                    number(kHeight) +
                    "\" role=\"img\"><title>Income, expenses and net income by "
                    "cycle</title>\n";
  for (int edge = 0; edge <= scale.bands; ++edge) {
    const double y =
        kTop + kPlot * (1 - static_cast<double>(edge) / scale.bands);
    svg += "<line x1=\"" + number(kLeft) + "\" x2=\"" + number(kWidth - 10) +
           "\" y1=\"" + number(y) + "\" y2=\"" + number(y) +
           "\" stroke=\"#ddd\"/>";
    svg += "<text x=\"" + number(kLeft - 6) + "\" y=\"" + number(y + 4) +
           "\" text-anchor=\"end\">" + scale.mark(edge) + "</text>\n";
  }
  const auto bar = [&](double x, const Amount& amount, const char* colour) {
    const double y = y_of(amount);
    // A rect starts at its upper edge and its height may not be negative, so a negative amount,
    // whose y is below the zero line, starts at the zero line and hangs down.
    const double top = std::min(y, zero_y);
    const double height = std::abs(y - zero_y);
    svg += "<rect x=\"" + number(x) + "\" y=\"" + number(top) + "\" width=\"" +
           number(kCycleWidth * 0.3) + "\" height=\"" + number(height) +
           "\" fill=\"" + colour + "\"/>";
  };
  std::string net_points;
  for (int cycle = 1; cycle <= 12; ++cycle) {
    // In cycle 1 the first bar takes 98.25 to 114.75 and the second 117.5 to 134; the middle,
    // 116.125, is halfway between the outer edges and carries the month name and the net income's
    // dot.
    const double x = kLeft + kCycleWidth * (cycle - 1) + kCycleWidth * 0.15;
    const double middle = x + kCycleWidth * 0.325;
    // Written before the check below, so a cycle without bars still has its name on the axis.
    svg += "<text x=\"" + number(middle) + "\" y=\"" +
           number(kHeight - kBottom + 16) + "\" text-anchor=\"middle\">" +
           std::string(month_abbreviation(cycle)) + "</text>\n";
    if (!months.counts(cycle)) continue;  // after the pack's cycle: no bars
    bar(x, months.total_income.month(cycle), "#2e7d32");
    bar(x + kCycleWidth * 0.35, months.total_expenses.month(cycle), "#c62828");
    const double net_y = y_of(months.net_income.month(cycle));
    net_points += number(middle) + "," + number(net_y) + " ";
    svg += "<circle cx=\"" + number(middle) + "\" cy=\"" + number(net_y) +
           "\" r=\"3.5\" fill=\"#1565c0\"/>\n";
  }
  // Later shapes cover earlier ones in SVG, so the net income's line and the zero line come after
  // the bars.
  svg += "<polyline points=\"" + net_points +
         "\" fill=\"none\" stroke=\"#1565c0\" stroke-width=\"1.5\"/>";
  svg += "<line x1=\"" + number(kLeft) + "\" x2=\"" + number(kWidth - 10) +
         "\" y1=\"" + number(zero_y) + "\" y2=\"" + number(zero_y) +
         "\" stroke=\"#333\"/>";
  const double legend_y = kHeight - 6;
  svg += "<rect x=\"" + number(kLeft) + "\" y=\"" + number(legend_y - 9) +
         "\" width=\"10\" height=\"10\" fill=\"#2e7d32\"/><text x=\"" +
         number(kLeft + 14) + "\" y=\"" + number(legend_y) +
         "\">Income</text><rect x=\"" + number(kLeft + 80) + "\" y=\"" +
         number(legend_y - 9) +
         "\" width=\"10\" height=\"10\" fill=\"#c62828\"/><text x=\"" +
         number(kLeft + 94) + "\" y=\"" + number(legend_y) +
         "\">Expenses</text><circle cx=\"" + number(kLeft + 175) + "\" cy=\"" +
         number(legend_y - 4) + "\" r=\"3.5\" fill=\"#1565c0\"/><text x=\"" +
         number(kLeft + 184) + "\" y=\"" + number(legend_y) +
         "\">Net income</text>\n";
  svg += "</svg>\n";
  sink.write(svg);
}

}  // namespace

// One pass over the input, so the & of a reference just written is not escaped again: R&D becomes
// R&amp;D. The bytes of a UTF-8 character beyond ASCII never equal one of these five signs and
// pass through unchanged.
std::string html_escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

PackComparison compare_for_pack(const Figures& figures,
                                const Figures& last_year, int cycle) {
  return PackComparison{
      compare_income(figures, last_year, cycle, IncomeSpan::kYearToDate),
      compare_balance_sheet(figures, last_year, cycle)};
}

// A null comparison is allowed: then the reason stands in its place, and without a reason either
// the page goes straight from the budget report to the twelve months.
void write_owner_pack(const Figures& figures, const PackComparison* comparison,
                      std::string_view no_comparison, int cycle,
                      const CalendarDate& today, TextSink& sink) {
  const std::string company =
      html_escaped(field_utf8(figures.books().master.company_name));
  // The policy forbids every source except inline styles and data images; without 'unsafe-inline'
  // for styles the browser would ignore the style element and the page would lose its layout.
  sink.write(
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src "
      "'none'; style-src 'unsafe-inline'; img-src data:\">"
      "<title>Owner's Pack - " +
      company + "</title><style>" + std::string(kStyle) +
      "</style></head>\n<body>\n<h1>" + company +
      "</h1><p class=\"date\">Owner's Pack, " + cycle_title(cycle) +
      ". Date: " + books_date_text(today) + "</p>\n");

  section_start(sink, "income-statement", "Income Statement",
                cycle_title(cycle));
  {
    HtmlTable table(sink);
    income_statement_rows(figures, income_statement(figures, cycle), table);
  }
  sink.write("</section>\n");

  section_start(sink, "balance-sheet", "Balance Sheet",
                "Through " + cycle_title(cycle));
  {
    HtmlTable table(sink);
    // Takes the trial balance straight from the stored journal, so this statement does not depend
    // on the transactions having been kept in memory.
    balance_sheet_rows(
        figures, balance_sheet(figures, figures.trial_balance_as_read(cycle)),
        table);
  }
  sink.write("</section>\n");

  section_start(sink, "budget-report", "Budget Report", cycle_title(cycle));
  {
    HtmlTable table(sink);
    budget_report_rows(figures, budget_report(figures, cycle), table);
  }
  sink.write("</section>\n");

  if (comparison != nullptr) {
    section_start(sink, "income-last-year",
                  "Income Statement, This Year and Last Year",
                  comparison->income.cycles);
    {
      HtmlTable table(sink);
      year_comparison_rows(comparison->income, table);
    }
    sink.write("</section>\n");
    section_start(sink, "balance-sheet-last-year",
                  "Balance Sheet, This Year and Last Year",
                  comparison->balance_sheet.cycles);
    {
      HtmlTable table(sink);
      year_comparison_rows(comparison->balance_sheet, table);
    }
    sink.write("</section>\n");
  } else if (!no_comparison.empty()) {
    sink.write(
        "<section id=\"no-comparison\"><h2>This Year and Last "
        "Year</h2><p class=\"note\">No comparison with last year: " +
        html_escaped(no_comparison) + ".</p></section>\n");
  }

  // Worked out once for both the chart and the table, so the two show the same figures.
  const TwelveMonths months = twelve_months(figures, cycle);
  section_start(sink, "twelve-months", "Twelve Months", months.cycles_title());
  write_chart(months, sink);
  {
    HtmlTable table(sink);
    twelve_months_rows(figures, months, table);
  }
  sink.write("</section>\n</body></html>\n");
}

}  // namespace tallix
