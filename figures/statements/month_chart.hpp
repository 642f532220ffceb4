#pragma once

#include <string>
#include <vector>

#include "figures/listings/listing_lines.hpp"
#include "figures/model/calendar_date.hpp"
#include "figures/statements/chart_scale.hpp"
#include "figures/statements/twelve_months.hpp"

namespace tallix {

// The glyphs of the chart, in code page 437.
inline constexpr char kIncomeBar = '\xDB';   // full block
inline constexpr char kExpenseBar = '\xB1';  // medium shade
inline constexpr char kNetMark = '\xFE';     // small square

// The bands of the chart on the screen, and the first column of cycle 1's
// bars: each cycle takes five columns (two of income, two of expenses, one
// for the net income's mark).
inline constexpr int kChartBands = 15;
inline constexpr int kFirstBarColumn = 15;

// The scale that holds the twelve cycles' income, expenses and net income.
ChartScale month_chart_scale(const TwelveMonths& months, int most_bands);

// The chart of the twelve cycles in 80 columns, top row first: one row per
// band of the scale (a cell filled where the bar covers at least half of
// it, from zero up, or down for an amount below zero), the top edge's mark
// ending in column 12 beside every other band with the axis in column 13,
// then the axis' foot, the months' names under their bars and the legend.
std::vector<std::string> month_chart_rows(const TwelveMonths& months);

// The same figures as a table for the printer: "Owner's View - " and the
// company name, " Date: " and today; "Income and Expenses, Cycles 1 to 12";
// CYCLE, MONTH, then INCOME, EXPENSES and NET INCOME ending in columns 40,
// 58 and 76; one line per cycle, a rule and the YEAR.
ListingLines month_chart_table(const Figures& figures,
                               const TwelveMonths& months,
                               const CalendarDate& today);

// The title of the Owner's View and its chart: "Owner's View - " and the
// company name, " Date: " and today.
std::string owners_view_title(const Figures& figures,
                              const CalendarDate& today);
inline constexpr std::string_view kChartSubtitle =
    "Income and Expenses, Cycles 1 to 12";

}  // namespace tallix
