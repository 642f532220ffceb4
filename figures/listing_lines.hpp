#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "figures/calendar_date.hpp"
#include "figures/figure_column.hpp"
#include "figures/figures.hpp"

namespace tallix {

// The lines of a listing, in code page 437, without form feeds, pauses or
// line ends: each front end adds its own.
struct ListingLines {
  std::vector<std::string> heading;  // title lines, rules and column heads
  std::vector<std::string> body;     // account or transaction lines, totals
};

// The trial balance: "Trial Balance - " and the company name, " Date: " and
// today; "Through Cycle N" or "All Cycles"; a rule; ACCT (column 1), NAME
// (7), TYPE (24), DEBIT ending in column 58, CREDIT ending in column 76; a
// rule. One line per account (a title account as a heading, a deleted one
// marked), then "Accounts not on file" when it has amounts, "Opening balance
// equity", a rule and TOTALS. On the screen (FigureRoom::kScreenColumns) a
// figure wider than its column of 17 shows as the overflow mark; elsewhere
// it pushes the line out, never cut.
ListingLines trial_balance_lines(const Figures& figures,
                                 const TrialBalance& balance,
                                 const CalendarDate& today, FigureRoom room);

// Which part of a listing a line is.
enum class ListingPart { kHeading, kBody };
// The same lines one by one as they are made, for a front end that sends
// them on at once; a line is good only during its call.
void for_each_trial_balance_line(
    const Figures& figures, const TrialBalance& balance,
    const CalendarDate& today, FigureRoom room,
    const std::function<void(ListingPart, std::string_view)>& each);

// The activity of one account within 80 columns: number, name, type, the
// opening balance, one or two lines per transaction (number, date, cycle,
// description, the other account, the amount under PLUS or MINUS and the
// running balance), then the closing balance. Figures as in the trial
// balance: the overflow mark on the screen for one wider than its column.
ListingLines activity_lines(const Figures& figures, const Activity& activity,
                            const CalendarDate& today, FigureRoom room);

}  // namespace tallix
