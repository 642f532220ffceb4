/*
 * Lays out the trial balance and the account activity as text lines at fixed columns. The trial
 * balance is made once, in for_each_trial_balance_line(), which hands each line to a callback;
 * trial_balance_lines() is a callback that gathers them, so both give the same text.
 * activity_lines() fills a ListingLines directly. Lines grow from left to right through the place
 * helpers, so the order of the calls is the order of the columns.
 */
#include "figures/listings/listing_lines.hpp"

#include <utility>

#include "common/records/field_text.hpp"
#include "figures/listings/listing_columns.hpp"

namespace tallix {

namespace {

// As wide as kCreditEnd, so the rule ends under the last figure column.
const std::string kRule(76, '-');

std::string trimmed_end(std::string_view text) {
  return std::string(without_padding(text));
}

std::string shown_number(const ChartAccount& account) {
  return std::string(listed_number(account));
}

// A screen figure of 17 characters takes columns 42 to 58 under DEBIT and 60 to 76 under CREDIT,
// which leaves column 59 blank between them.
constexpr int kDebitEnd = 58;
constexpr int kCreditEnd = 76;

}  // namespace

// Copies every line anew at each call, so a caller that loops over the result should keep it.
std::vector<std::string> ListingLines::body() const {
  std::vector<std::string> lines;
  for (const LineGroup& group : groups) {
    lines.insert(lines.end(), group.begin(), group.end());
  }
  return lines;
}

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
  place_at(text, 7, "NAME");
  place_at(text, 24, "TYPE");
  place_ending_at(text, kDebitEnd, "DEBIT");
  place_ending_at(text, kCreditEnd, "CREDIT");
  each(ListingPart::kHeading, text);
  each(ListingPart::kHeading, kRule);

  const auto shown = [&](const Amount& amount) {
    return figure_in_column(figures.money(amount), room);
  };
  // The sign picks the column and is then dropped: a closing of -125.00 shows as 125.00 ending in
  // column 76, one of 125.00 ends in column 58.
  const auto figure = [&](std::string& line, const Amount& closing) {
    if (closing.negative()) {
      place_ending_at(line, kCreditEnd, shown(-closing));
    } else {
      place_ending_at(line, kDebitEnd, shown(closing));
    }
  };
  // One line's text is made in the same buffer each time.
  const auto body = [&](const std::string& line) {
    each(ListingPart::kBody, without_padding(line));
  };
  std::string type;
  // Each line's account is dereferenced unchecked, so the entries of balance.accounts must have
  // one; amounts without an account belong in not_on_file.
  for (const BalanceLine& line : balance.accounts) {
    const ChartAccount& account = figures.account(*line.account);
    // Replaces the previous account's text, so this loop needs no clear(), unlike the lines after
    // it that build on an emptied buffer.
    text.assign(listed_number(account));
    place_at(text, 7, without_padding(account.account.name()));
    if (account.title()) {
      // A heading: its figures only when it has any.
      if (account.deleted()) place_at(text, 24, kDeletedMark);
      if (line.has_amounts()) figure(text, line.closing);
    } else {
      // The mark joins the type word in one text, parted by a blank; with no type word the mark
      // itself starts in column 24.
      type.assign(type_word(account.kind));
      if (account.deleted()) {
        if (!type.empty()) type += ' ';
        type += kDeletedMark;
      }
      if (!type.empty()) place_at(text, 24, type);
      figure(text, line.closing);
    }
    body(text);
  }
  if (balance.not_on_file.has_amounts()) {
    text.clear();
    place_at(text, 7, kNotOnFileLine);
    figure(text, balance.not_on_file.closing);
    body(text);
  }
  text.clear();
  place_at(text, 7, kOpeningEquityLine);
  figure(text, balance.opening_equity.closing);
  body(text);
  body(kRule);
  text.clear();
  place_at(text, 7, "TOTALS");
  // Both totals come ready from the balance; nothing is added up here, and unlike an account line
  // this one fills both columns.
  place_ending_at(text, kDebitEnd, shown(balance.debit_total));
  place_ending_at(text, kCreditEnd, shown(balance.credit_total));
  body(text);
}

ListingLines trial_balance_lines(const Figures& figures,
                                 const TrialBalance& balance,
                                 const CalendarDate& today, FigureRoom room) {
  ListingLines lines;
  for_each_trial_balance_line(figures, balance, today, room,
                              [&](ListingPart part, std::string_view line) {
                                if (part == ListingPart::kHeading) {
                                  // The view points into a buffer that the next line overwrites,
                                  // so the text has to be copied here.
                                  lines.heading.emplace_back(line);
                                } else {
                                  // Each body line becomes a group of its own, so a page may break
                                  // between any two of them.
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
  const ChartAccount& account = figures.account(activity.account);
  ListingLines lines;
  lines.heading.push_back("Account Activity - " +
                          figures.books().master.company_name +
                          " Date: " + books_date_text(today));
  std::string title = "Account " + shown_number(account);
  place_at(title, 15, trimmed_end(account.account.name()));
  if (account.kind != AccountKind::kNone) {
    place_at(title, 33, type_word(account.kind));
  }
  if (account.deleted()) place_at(title, 44, kDeletedMark);
  lines.heading.push_back(trimmed_end(title));
  lines.heading.push_back(kRule);
  std::string heads = "TRANS";
  place_at(heads, 7, "DATE");
  place_at(heads, 18, "CYC");
  place_at(heads, 22, "DESCRIPTION");
  place_at(heads, 43, "OTHER ACCOUNT");
  lines.heading.push_back(heads);
  // The second head line matches the second line of each transaction. With figures of 17
  // characters the columns run 24 to 40, 42 to 58 and 60 to 76.
  std::string figure_heads;
  place_ending_at(figure_heads, 40, "PLUS");
  place_ending_at(figure_heads, 58, "MINUS");
  place_ending_at(figure_heads, 76, "BALANCE");
  lines.heading.push_back(figure_heads);
  lines.heading.push_back(kRule);

  std::string opening;
  place_at(opening, 22, "Opening balance");
  place_ending_at(opening, 76, shown(activity.opening));
  lines.add(std::move(opening));
  for (const ActivityRow& row : activity.rows) {
    // Transaction numbers count from 1 and the list from 0, so transaction 1 is entry 0; a row
    // must never carry number 0.
    const Transaction& stored =
        figures.books()
            .transactions[static_cast<std::size_t>(row.transaction - 1)];
    std::string first = std::to_string(row.transaction);
    place_at(first, 7, stored.date);
    place_at(first, 18, stored.cycle);
    place_at(first, 22, stored.description);
    place_at(first, 43, row.other_number);
    // A four-character number ends in column 46 and leaves one blank before the name. The other
    // account may be empty, so side_name() gets the optional itself.
    place_at(first, 48, trimmed_end(figures.side_name(row.other_account)));
    std::string second;
    // The flags decide, not the amounts, so a transaction of zero still shows its figure, and one
    // with this account on both sides shows two.
    if (row.on_plus) place_ending_at(second, 40, shown(row.plus));
    if (row.on_minus) place_ending_at(second, 58, shown(row.minus));
    place_ending_at(second, 76, shown(row.balance));
    lines.add_group({trimmed_end(first), std::move(second)});
  }
  lines.add(std::string(kRule));
  std::string closing;
  place_at(closing, 22, "Closing balance");
  place_ending_at(closing, 76, shown(activity.closing));
  lines.add(std::move(closing));
  return lines;
}

}  // namespace tallix
