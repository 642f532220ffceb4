#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "figures/listings/figure_column.hpp"
#include "figures/model/calendar_date.hpp"
#include "figures/model/figures.hpp"

namespace tallix {

// Lines kept together on one page, such as a transaction's two lines.
using LineGroup = std::vector<std::string>;

// The lines of a listing, in code page 437, without form feeds, pauses or
// line ends: each front end adds its own. The body is a list of groups, so
// a front end pages it as it is made, never reading its text back.
struct ListingLines {
  std::vector<std::string> heading;  // title lines, rules and column heads
  std::vector<LineGroup> groups;     // account or transaction lines, totals

  // A line of its own, and a group of lines.
  void add(std::string line) { groups.push_back({std::move(line)}); }
  void add_group(LineGroup group) { groups.push_back(std::move(group)); }
  // Every line of the body in order, the groups laid end to end.
  std::vector<std::string> body() const;
};

// The trial balance: "Trial Balance - " and the company name, " Date: " and
// today; "Through Cycle N" or "All Cycles"; a rule; ACCT (column 1), NAME
// (7), TYPE (24), DEBIT ending in column 58, CREDIT ending in column 76; a
// rule. One line per account (a title account as a heading, a deleted one
// marked), then "Accounts not on file" when it has amounts, "Opening balance
// equity", a rule and TOTALS. On the screen (FigureRoom::kScreenColumns) a
// figure wider than its column of 17 shows as the overflow mark; elsewhere
// (the printer, standard output: the default) it pushes the line out,
// never cut.
ListingLines trial_balance_lines(const Figures& figures,
                                 const TrialBalance& balance,
                                 const CalendarDate& today,
                                 FigureRoom room = FigureRoom::kWhole);

// Which part of a listing a line is.
enum class ListingPart { kHeading, kBody };
// The same lines one by one as they are made, for a front end that sends
// them on at once; a line is good only during its call.
void for_each_trial_balance_line(
    const Figures& figures, const TrialBalance& balance,
    const CalendarDate& today, FigureRoom room,
    const std::function<void(ListingPart, std::string_view)>& each);

// The activity of one account within 80 columns: number, name, type, the
// opening balance, one group of two lines per transaction (number, date,
// cycle, description, the other account; the amount under PLUS or MINUS
// and the running balance), then the closing balance. Figures as in the
// trial balance: the overflow mark on the screen for one wider than its
// column.
ListingLines activity_lines(const Figures& figures, const Activity& activity,
                            const CalendarDate& today,
                            FigureRoom room = FigureRoom::kWhole);

}  // namespace tallix
