/*
 * Sets a finished statement against the books and returns the result as lines of text. One pass
 * over the account's sides sorts those not reconciled into in transit and outstanding and adds up
 * the amounts that can explain a difference. The adjusted balance made from the two totals is then
 * compared with the book balance, and a difference is broken down into its parts.
 */
#include "figures/checks/reconciliation_report.hpp"

#include "common/records/field_text.hpp"
#include "figures/model/figures.hpp"

namespace tallix {

namespace {

constexpr std::size_t kAmountColumn = 64;

std::string figure_line(const Figures& figures, std::string text,
                        const Amount& amount) {
  const std::string money = figures.money(amount);
  // Lines are 64 + 14 = 78 characters wide with the money flush right: a text of 24 and a figure
  // of 8 get 46 spaces between them. A longer text is not cut; it gets one space and pushes the
  // figure out.
  const std::size_t width = kAmountColumn + 14;
  if (text.size() + money.size() + 1 < width) {
    text.append(width - text.size() - money.size(), ' ');
  } else {
    text += ' ';
  }
  return text + money;
}

std::string side_text(const ReconcileSide& side) {
  std::string number = side.brought_forward()
                           ? std::string("b/f")
                           : std::to_string(side.transaction);
  // The size is compared before the subtraction because it is unsigned: for a number of 6 digits,
  // 5 - 6 would wrap round to a huge count of spaces.
  number.insert(0, number.size() < 5 ? 5 - number.size() : 0, ' ');
  // Cut and then padded to exactly 10 characters, so the descriptions line up even when the date
  // is short or empty.
  std::string date = side.date_text.substr(0, 10);
  date.resize(10, ' ');
  return "    " + number + "  " + date + "  " + side.description;
}

}  // namespace

std::vector<std::string> reconciliation_report_lines(
    const Figures& figures, const AccountReconciliation& account,
    int statement) {
  std::vector<std::string> lines;
  // The statement's number is also its place, 1 being index 0. A number outside the list gives no
  // lines at all, not even the heading.
  if (statement < 1 ||
      static_cast<std::size_t>(statement) > account.statements.size()) {
    return lines;
  }
  const BankStatement& finished =
      account.statements[static_cast<std::size_t>(statement - 1)];
  const Amount ending =
      Amount::read_plain(finished.ending).value_or(PlainDecimal{}).value;
  // When this date cannot be read, no side counts as later than the statement, and the book
  // balance below is the account's beginning balance.
  const std::optional<CalendarDate> ending_date =
      read_books_date(finished.ending_date);
  const ChartAccount& chart_account = figures.chart()[account.line];
  lines.push_back("RECONCILIATION OF ACCOUNT " + account.account + "  " +
                  std::string(trimmed_field(chart_account.account.name())));
  lines.push_back("Statement " + std::to_string(statement) + " ending " +
                  finished.ending_date);
  lines.emplace_back();
  lines.push_back(figure_line(figures, "Statement ending balance", ending));

  // These point into account.sides, so that list must not change while they are in use; they do
  // not leave the function.
  std::vector<const ReconcileSide*> in_transit;
  std::vector<const ReconcileSide*> outstanding;
  Amount in_transit_total;
  Amount outstanding_total;
  Amount undated;
  Amount reconciled_later;
  for (const ReconcileSide& side : account.sides) {
    if (side.status == MarkStatus::kReconciled) {
      if (side.statement > statement) continue;
      if (!side.date) {
        undated += side.amount;
      } else if (ending_date && *side.date > *ending_date) {
        // The side is part of the statement's ending balance but too late for the book balance at
        // that date, so its amount turns up in the difference.
        reconciled_later += side.amount;
      }
      continue;
    }
    if (side.date && ending_date && *side.date > *ending_date) continue;
    if (!side.date) undated += side.amount;
    if (side.deposit()) {
      in_transit.push_back(&side);
      in_transit_total += side.amount;
    } else {
      outstanding.push_back(&side);
      // The total is kept with its sign turned: an amount of -30.00 raises it by 30.00 and is
      // listed as 30.00. The adjusted balance then subtracts it, so 900.00 with 50.00 in transit
      // and 30.00 outstanding makes 920.00.
      outstanding_total -= side.amount;
    }
  }
  const std::string plus_word = account.credit_normal
                                    ? "Plus charges in transit"
                                    : "Plus deposits in transit";
  lines.push_back(plus_word);
  for (const ReconcileSide* side : in_transit) {
    lines.push_back(figure_line(figures, side_text(*side), side->amount));
  }
  lines.push_back(figure_line(figures, "    Total", in_transit_total));
  lines.emplace_back("Less outstanding payments");
  for (const ReconcileSide* side : outstanding) {
    lines.push_back(figure_line(figures, side_text(*side), -side->amount));
  }
  lines.push_back(figure_line(figures, "    Total", outstanding_total));
  const Amount adjusted = ending + in_transit_total - outstanding_total;
  lines.push_back(figure_line(figures, "Adjusted statement balance", adjusted));
  const Amount book =
      ending_date ? account.book_balance_at(*ending_date) : account.beginning;
  lines.push_back(
      figure_line(figures, "Book balance at " + finished.ending_date, book));
  const Amount off = adjusted - book;
  // Only a difference other than zero is broken down, so parts that cancel each other out get no
  // lines.
  if (off.is_zero()) {
    lines.emplace_back("The statement agrees with the books.");
    return lines;
  }
  lines.push_back(figure_line(figures, "They differ by", off));
  // What the balance at a date cannot count: sides without a date.
  const Amount undated_part = undated;
  if (!undated_part.is_zero()) {
    lines.push_back(
        figure_line(figures, "    of it transactions not dated", undated_part));
  }
  if (!reconciled_later.is_zero()) {
    lines.push_back(figure_line(figures,
                                "    of it sides dated after the statement",
                                reconciled_later));
  }
  // Whatever the two known parts leave over: of a difference of 15.00 with 10.00 not dated and
  // 2.00 dated later, 3.00 remains.
  const Amount rest = off - undated_part - reconciled_later;
  if (!rest.is_zero()) {
    lines.push_back(figure_line(
        figures, "    of it earlier statements that do not add up", rest));
  }
  return lines;
}

}  // namespace tallix
