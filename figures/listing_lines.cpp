/*
 * Lays out the trial balance and one account's activity as heading and body lines of text. The
 * trial balance is handed line by line to a callback, and trial_balance_lines passes one that
 * gathers the lines; the activity is gathered directly, with each transaction's two lines as a
 * group. The balances and totals come in already computed, and nothing is added up here. Placing
 * text only appends to a line, so columns must be filled from left to right.
 */
#include "figures/listing_lines.hpp"

#include <utility>

#include "common/records/field_text.hpp"

namespace tallix {

namespace {

const std::string kRule(76, '-');

// Text from a column (from 1); a line already past it gets one blank first,
// so nothing is ever cut or overwritten.
void place(std::string& line, int column, std::string_view text) {
  // Column 7 starts after 6 characters: "ACCT" is padded with two blanks, while a line of 7
  // characters gets one blank and the text then begins in column 9.
  const auto start = static_cast<std::size_t>(column - 1);
  if (line.size() < start) {
    line.resize(start, ' ');
  } else if (line.size() > start) {
    line += ' ';
  }
  line += text;
}

// Text that ends in a column.
void place_right(std::string& line, int end_column, std::string_view text) {
  // "DEBIT" ending in column 58 starts in 54. Text longer than its end column would give a start
  // below 1, so it is held at 1.
  const int start = end_column - static_cast<int>(text.size()) + 1;
  place(line, start < 1 ? 1 : start, text);
}

std::string trimmed_end(std::string_view text) {
  return std::string(without_padding(text));
}

// Copies nothing, which suits the trial balance loop: it assigns the view into a buffer it reuses.
// A record number of 0 means there is no record to ask, so the index entry's number stands in.
std::string_view shown_number_view(const ChartAccount& account) {
  return without_padding(account.record_number != 0 ? account.account.number()
                                                    : account.index_number);
}

std::string shown_number(const ChartAccount& account) {
  return trimmed_end(account.record_number != 0 ? account.account.number()
                                                : account.index_number);
}

constexpr int kDebitEnd = 58;
constexpr int kCreditEnd = 76;

}  // namespace

// Flattens the groups in order. The result no longer tells which lines belong together, so code
// that must keep a transaction's pair on one page has to work from the groups.
std::vector<std::string> ListingLines::body() const {
  std::vector<std::string> lines;
  for (const LineGroup& group : groups) {
    lines.insert(lines.end(), group.begin(), group.end());
  }
  return lines;
}

// Each view passed to the callback is good only during that call, because body lines share one
// buffer and some headings are temporaries; a callback that keeps a line must copy it.
void for_each_trial_balance_line(
    const Figures& figures, const TrialBalance& balance,
    const CalendarDate& today, FigureRoom room,
    const std::function<void(ListingPart, std::string_view)>& each) {
  each(ListingPart::kHeading, "Trial Balance - " +
                                  figures.books().master.company_name +
                                  " Date: " + books_date_text(today));
  each(ListingPart::kHeading,
       balance.through_cycle == 0
           ? std::string("All Cycles")
           : "Through Cycle " + std::to_string(balance.through_cycle));
  each(ListingPart::kHeading, kRule);
  std::string text = "ACCT";
  place(text, 7, "NAME");
  place(text, 24, "TYPE");
  place_right(text, kDebitEnd, "DEBIT");
  place_right(text, kCreditEnd, "CREDIT");
  each(ListingPart::kHeading, text);
  each(ListingPart::kHeading, kRule);

  const auto shown = [&](const Amount& amount) {
    return figure_in_column(figures.money(amount), room);
  };
  // The sign picks the column and is then dropped: a closing of -125 shows as 125 under CREDIT.
  // Zero goes under DEBIT.
  const auto figure = [&](std::string& line, const Amount& closing) {
    if (closing.negative()) {
      place_right(line, kCreditEnd, shown(-closing));
    } else {
      place_right(line, kDebitEnd, shown(closing));
    }
  };
  // One line's text is made in the same buffer each time.
  const auto body = [&](const std::string& line) {
    each(ListingPart::kBody, without_padding(line));
  };
  std::string type;
  for (const BalanceLine& line : balance.accounts) {
    // Relies on each line in balance.accounts having an account index; the two lines without one
    // are separate fields of the balance.
    const ChartAccount& account =
        figures.accounts()[static_cast<std::size_t>(*line.account)];
    text.assign(shown_number_view(account));
    place(text, 7, without_padding(account.account.name()));
    if (account.title()) {
      // A heading: its figures only when it has any.
      if (account.deleted()) place(text, 24, kDeletedMark);
      if (line.has_amounts()) figure(text, line.closing);
    } else {
      type.assign(type_word(account.kind));
      // The mark shares the type's column: a deleted asset reads "ASSET **DELETED**", and a
      // deleted account of no type has the mark alone.
      if (account.deleted()) {
        if (!type.empty()) type += ' ';
        type += kDeletedMark;
      }
      if (!type.empty()) place(text, 24, type);
      figure(text, line.closing);
    }
    body(text);
  }
  // Without amounts this line adds nothing to the totals, so it is left out; the opening equity
  // line is printed even at zero.
  if (balance.not_on_file.has_amounts()) {
    text.clear();
    place(text, 7, kNotOnFileLine);
    figure(text, balance.not_on_file.closing);
    body(text);
  }
  text.clear();
  place(text, 7, kOpeningEquityLine);
  figure(text, balance.opening_equity.closing);
  body(text);
  body(kRule);
  text.clear();
  place(text, 7, "TOTALS");
  // Both totals go straight to their columns, not through the sign test: the credit total is
  // already turned positive.
  place_right(text, kDebitEnd, shown(balance.debit_total));
  place_right(text, kCreditEnd, shown(balance.credit_total));
  body(text);
}

ListingLines trial_balance_lines(const Figures& figures,
                                 const TrialBalance& balance,
                                 const CalendarDate& today, FigureRoom room) {
  ListingLines lines;
  // Copies each line out of the shared buffer before the next one overwrites it.
  for_each_trial_balance_line(figures, balance, today, room,
                              [&](ListingPart part, std::string_view line) {
                                if (part == ListingPart::kHeading) {
                                  lines.heading.emplace_back(line);
                                } else {
                                  lines.add(std::string(line));
                                }
                              });
  return lines;
}

ListingLines activity_lines(const Figures& figures, const Activity& activity,
                            const CalendarDate& today, FigureRoom room) {
  const auto shown = [&](const Amount& amount) {
    return figure_in_column(figures.money(amount), room);
  };
  const ChartAccount& account =
      figures.accounts()[static_cast<std::size_t>(activity.account)];
  ListingLines lines;
  lines.heading.push_back("Account Activity - " +
                          figures.books().master.company_name +
                          " Date: " + books_date_text(today));
  std::string title = "Account " + shown_number(account);
  place(title, 15, trimmed_end(account.account.name()));
  if (account.kind != AccountKind::kNone) {
    place(title, 33, type_word(account.kind));
  }
  if (account.deleted()) place(title, 44, kDeletedMark);
  lines.heading.push_back(trimmed_end(title));
  lines.heading.push_back(kRule);
  std::string heads = "TRANS";
  place(heads, 7, "DATE");
  place(heads, 18, "CYC");
  place(heads, 22, "DESCRIPTION");
  place(heads, 43, "OTHER ACCOUNT");
  lines.heading.push_back(heads);
  std::string figure_heads;
  place_right(figure_heads, 40, "PLUS");
  place_right(figure_heads, 58, "MINUS");
  place_right(figure_heads, 76, "BALANCE");
  lines.heading.push_back(figure_heads);
  lines.heading.push_back(kRule);

  std::string opening;
  place(opening, 22, "Opening balance");
  // Balances here keep their sign, debit positive, in a single column, unlike the trial balance's
  // debit and credit pair.
  place_right(opening, 76, shown(activity.opening));
  lines.add(std::move(opening));
  for (const ActivityRow& row : activity.rows) {
    // Transaction numbers start at 1 and the stored records at 0, so transaction 1 reads element
    // 0.
    const Transaction& stored =
        figures.books()
            .transactions[static_cast<std::size_t>(row.transaction - 1)];
    std::string first = std::to_string(row.transaction);
    place(first, 7, stored.date);
    place(first, 18, stored.cycle);
    place(first, 22, stored.description);
    place(first, 43, row.other_number);
    place(first, 48, trimmed_end(figures.side_name(row.other_account)));
    std::string second;
    // The side flags decide, not the amount, so a zero amount is still shown, and an account on
    // both sides of a transaction fills both columns.
    if (row.on_plus) place_right(second, 40, shown(row.plus));
    if (row.on_minus) place_right(second, 58, shown(row.minus));
    place_right(second, 76, shown(row.balance));
    // The pair is added as one group, which keeps the description line and its figures together.
    lines.add_group({trimmed_end(first), std::move(second)});
  }
  lines.add(std::string(kRule));
  std::string closing;
  place(closing, 22, "Closing balance");
  place_right(closing, 76, shown(activity.closing));
  lines.add(std::move(closing));
  return lines;
}

}  // namespace tallix
