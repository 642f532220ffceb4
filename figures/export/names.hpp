#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "figures/export/exports.hpp"

namespace tallix {

// How the exports name the chart's accounts, one name per chart line.
// Roots by the number ranges (Assets, Liabilities, Income, Expenses, and
// Equity for the accounts of the books' equity range; numbers
// of no type under Assets:Unclassified), then the number zero-padded to four
// digits and the name: "Assets:0557 Cash", or for beancount, letters, digits
// and "-" only, "Assets:0557-Cash". A second account of a number already
// used adds its record number: "(record 12)", "-R12", and so does one whose
// name is given already, until it is a name of its own: no two chart lines
// ever share a name.
enum class NameStyle { kJournal, kBeancount };
std::vector<std::string> export_account_names(const Figures& figures,
                                              NameStyle style);
// The account of the openings.
std::string_view opening_equity_name(NameStyle style);

// A code page 437 field in UTF-8, blanks at either end taken off.
std::string field_utf8(std::string_view field);
// The same added to the end of `out`.
void append_field_utf8(std::string& out, std::string_view field);

// The number of a chart line as the exports show it: "0557".
std::string export_number(const ChartAccount& account);

// The openings' date: the first day of the month of the earliest valid
// transaction date, else today.
CalendarDate openings_date(const Figures& figures, const CalendarDate& today);

// The commodity of a format: the code given, or "$" ("USD" for beancount).
std::string export_currency(const ExportOptions& options, NameStyle style);

}  // namespace tallix
