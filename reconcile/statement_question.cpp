/*
 * Collects the ending date and ending balance of an account's next bank statement, one question
 * after the other, above a reminder of the last statement. The accepted date joins the reminder
 * lines, so that it shows while the balance is typed. Each question returns two layers of optional
 * to ask_until_accepted: an empty outer one refuses the answer and asks again, an empty inner one
 * accepts it and ends the whole with no statement.
 */
#include "reconcile/statement_question.hpp"

#include <string>
#include <vector>

#include "common/console/console.hpp"
#include "common/console/line_input.hpp"
#include "common/records/field_text.hpp"
#include "common/screens/ask_again.hpp"
#include "common/screens/box_questions.hpp"
#include "common/screens/prompt_box.hpp"
#include "figures/model/figures.hpp"

namespace tallix {

namespace {

std::vector<std::string> last_statement_lines(
    const Figures& figures, const AccountReconciliation& account) {
  const ChartAccount& chart_account = figures.chart()[account.line];
  std::vector<std::string> lines = {
      "Account " + account.account + "  " +
      std::string(trimmed_field(chart_account.account.name()))};
  if (account.statements.empty()) {
    lines.push_back("No statement yet: opening balance " +
                    figures.money(account.opening()));
  } else {
    // The account's opening figure stands for the last statement's ending balance here: the next
    // statement starts where that one ended.
    const BankStatement& last = account.statements.back();
    lines.push_back("Last statement " + std::to_string(last.number) + " of " +
                    last.ending_date + ": ending balance " +
                    figures.money(account.opening()));
  }
  return lines;
}

// The question in the prompt box with the lines under it; the answer.
std::string asked(Console& console, std::string_view question,
                  const std::vector<std::string>& lines) {
  prompt_box(console);
  lines_below_box(console, lines);
  // Placed after the box and lines are drawn, so that the question starts here wherever they left
  // the cursor.
  console.place_cursor(10, 20);
  return line_input_text(console, question, QuestionMark::kNone);
}

}  // namespace

std::optional<StatementInHand> ask_statement(
    Console& console, const Figures& figures,
    const AccountReconciliation& account) {
  std::vector<std::string> lines = last_statement_lines(figures, account);
  const std::optional<CalendarDate> last = account.last_ending_date();
  using DateAnswer = std::optional<CalendarDate>;
  const DateAnswer ending =
      ask_until_accepted(console, [&]() -> std::optional<DateAnswer> {
        const std::string answer =
            asked(console, "Statement ending date - ", lines);
        if (answer.empty()) return DateAnswer{};
        const std::optional<CalendarDate> date = read_books_date(answer);
        // The date must be strictly later: after a statement of 01-31-1986 the same day is refused
        // and 02-01-1986 is taken. Before the first statement any date that reads is taken.
        if (!date || (last && *date <= *last)) return std::nullopt;
        return DateAnswer{*date};
      });
  if (!ending) return std::nullopt;
  lines.push_back("Statement ending date " + books_date_text(*ending));
  using BalanceAnswer = std::optional<PlainDecimal>;
  const BalanceAnswer balance =
      ask_until_accepted(console, [&]() -> std::optional<BalanceAnswer> {
        const std::string answer =
            asked(console, "Statement ending balance - ", lines);
        if (answer.empty()) return BalanceAnswer{};
        const std::optional<PlainDecimal> read = Amount::read_plain(answer);
        if (!read) return std::nullopt;
        return BalanceAnswer{*read};
      });
  if (!balance) return std::nullopt;
  return StatementInHand{*ending, balance->value, balance->places};
}

}  // namespace tallix
