/*
 * Runs the keyboard screen on which a statement's sides are cleared. The loop in run redraws
 * everything from the list's state, waits for one key and either changes the list or the cursor,
 * or returns an outcome for the caller to act on. Nothing is written to disk here: marks stay in
 * the list, and a typed item waits in item_ for the caller. The cursor and the first row shown are
 * places in the list, kept together by move_to, and note_ carries one key's result into the next
 * drawing.
 */
#include "reconcile/list_screen.hpp"

#include <algorithm>
#include <string>

#include "common/console/box_drawing.hpp"
#include "common/console/console.hpp"
#include "common/console/line_input.hpp"
#include "common/records/field_text.hpp"
#include "common/screens/one_key_question.hpp"
#include "figures/model/figures.hpp"

namespace tallix {

namespace {

constexpr int kRuleRow = 18;
constexpr int kTotalsRow = 19;
constexpr int kNoteRow = 22;
constexpr int kKeysRow = 23;
constexpr std::size_t kAmountWidth = 12;

// Pads on the left and does not cut: a text longer than the width pushes the rest of the row to
// the right.
std::string right(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// Pads or cuts to exactly the width, so a long description cannot shift the columns after it.
std::string left(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// The row of a total: its name and its amount.
std::string total_text(std::string_view name, const std::string& amount) {
  return left(std::string(name), 18) + right(amount, 14);
}

}  // namespace

ListScreen::ListScreen(Console& console, const Figures& figures,
                       ReconcileList& list, int statement)
    : console_(console),
      figures_(figures),
      list_(list),
      statement_(statement) {}

void ListScreen::draw_side(int row, std::size_t i) {
  const ReconcileSide& side = list_.side(i);
  // Payments are held negative; the sign is dropped because the column the amount stands in tells
  // which it is.
  const std::string amount =
      figures_.money(side.deposit() ? side.amount : -side.amount);
  std::string text = i == cursor_ ? ">" : " ";
  // These widths match the heads printed in draw: 1 for the cursor, 5, 10 and 20 for the number,
  // date and description, 12 for each amount, with blanks between. Change both together.
  text += right(side.brought_forward() ? std::string("b/f")
                                       : std::to_string(side.transaction),
                5) +
          " " + left(side.date_text, 10) + " " + left(side.description, 20) +
          " " + right(side.deposit() ? amount : "", kAmountWidth) + " " +
          right(side.deposit() ? "" : amount, kAmountWidth) + "  " +
          (list_.cleared(i) ? "C" : " ");
  if (!side.date) text += "  no date";
  console_.place_cursor(row, 1);
  console_.print(text);
}

void ListScreen::draw_totals() {
  const ReconcileTotals& totals = list_.totals();
  const bool liability = list_.account().credit_normal;
  const auto at = [this](int row, int column, const std::string& text) {
    console_.place_cursor(row, column);
    console_.print(text);
  };
  at(kTotalsRow, 2,
     total_text("Opening balance", figures_.money(totals.opening)));
  at(kTotalsRow, 42,
     total_text(liability ? "Cleared charges" : "Cleared deposits",
                figures_.money(totals.cleared_deposits)));
  at(kTotalsRow + 1, 2,
     total_text("Cleared balance", figures_.money(totals.cleared_balance)));
  at(kTotalsRow + 1, 42,
     total_text("Cleared payments", figures_.money(totals.cleared_payments)));
  at(kTotalsRow + 2, 2,
     total_text("Statement balance", figures_.money(totals.statement_balance)));
  console_.set_colours(kHighlightColours);
  at(kTotalsRow + 2, 42,
     total_text("Difference", figures_.money(totals.difference)));
  console_.set_colours(kNormalColours);
}

void ListScreen::draw() {
  console_.clear();
  const ChartAccount& account = figures_.chart()[list_.account().line];
  console_.place_cursor(1, 1);
  console_.print("Reconcile " + list_.account().account + "  " +
                 std::string(trimmed_field(account.account.name())) +
                 "   statement " + std::to_string(statement_) + " ending " +
                 books_date_text(list_.ending()));
  const bool liability = list_.account().credit_normal;
  console_.place_cursor(2, 1);
  console_.print("   No. Date       Description          " +
                 right(liability ? "Charge" : "Deposit", kAmountWidth) + " " +
                 right("Payment", kAmountWidth) + "  Mark");
  for (int r = 0; r < kRows; ++r) {
    const std::size_t i = top_ + static_cast<std::size_t>(r);
    if (i >= list_.size()) break;
    draw_side(kFirstRow + r, i);
  }
  if (list_.size() == 0) {
    console_.place_cursor(kFirstRow, 2);
    console_.print("No side of the account is waiting to be reconciled");
  }
  console_.place_cursor(kRuleRow, 1);
  console_.print(std::string(79, box::kSingleHorizontal));
  draw_totals();
  console_.place_cursor(kNoteRow, 1);
  console_.print(note_.substr(0, 79));
  console_.place_cursor(kKeysRow, 1);
  console_.print(list_.account().statements.empty()
                     ? "Space clears  A all  F finds  I item b/f  Enter "
                       "finishes  Esc leaves"
                     : "Space clears  A all  F finds  Enter finishes  Esc "
                       "leaves  Up Dn PgUp PgDn");
  // Leaves the console's cursor on the chosen side's row. In an empty list both places are 0, so
  // it rests on the first row.
  console_.place_cursor(kFirstRow + static_cast<int>(cursor_ - top_), 1);
}

// Takes a signed place so that callers may overshoot: Page Up from place 5 asks for -10 and lands
// on 0. The window then moves just enough to show the cursor: with top 0, place 15 gives top 1 and
// shows places 1 to 15.
void ListScreen::move_to(std::ptrdiff_t place) {
  if (list_.size() == 0) return;
  const auto last = static_cast<std::ptrdiff_t>(list_.size()) - 1;
  cursor_ =
      static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(place, 0, last));
  if (cursor_ < top_) top_ = cursor_;
  if (cursor_ >= top_ + kRows) top_ = cursor_ + 1 - kRows;
}

// Looks for uncleared sides that make up the difference and clears them only when a single set
// fits; with none or several the marks stay as they are, and the note tells how the search went.
void ListScreen::find() {
  if (list_.totals().difference.is_zero()) {
    note_ = "The difference is 0: nothing to find";
    return;
  }
  const DifferenceSearch search = list_.find_difference();
  const std::string tried = search_reach_text(search);
  switch (search.outcome) {
    case DifferenceSearch::Outcome::kOne: {
      std::string numbers;
      for (const std::size_t i : search.set) {
        if (!numbers.empty()) numbers += ", ";
        // An item brought forward has no transaction: it is named as the
        // list shows it.
        const ReconcileSide& side = list_.side(i);
        numbers += side.brought_forward() ? std::string("b/f")
                                          : std::to_string(side.transaction);
      }
      list_.clear(search.set);
      move_to(static_cast<std::ptrdiff_t>(search.set.front()));
      note_ = "Found, cleared " + numbers + "; " + tried;
      break;
    }
    case DifferenceSearch::Outcome::kNone:
      note_ = "None fits; " + tried;
      break;
    case DifferenceSearch::Outcome::kSeveral:
      note_ = "Several fit, none chosen; " + tried;
      break;
  }
}

bool ListScreen::confirm_finish() {
  console_.place_cursor(kNoteRow, 1);
  console_.print(std::string(79, ' '));
  // The reply is a place in the key string, counted from 1: Y and y give 1 and 2, N and n 3 and 4.
  return one_key_question(console_, kNoteRow, 1,
                          "Finish statement " + std::to_string(statement_) +
                              " of account " + list_.account().account +
                              " (Y/N) - ",
                          "YyNn") <= 2;
}

bool ListScreen::ask_adjustment() {
  console_.beep();
  console_.place_cursor(kNoteRow, 1);
  console_.print(std::string(79, ' '));
  return one_key_question(console_, kNoteRow, 1,
                          "The difference is not 0: enter an adjustment "
                          "(Y/N) - ",
                          "YyNn") <= 2;
}

std::string ListScreen::asked(std::string_view question) {
  console_.place_cursor(kNoteRow, 1);
  console_.print(std::string(79, ' '));
  console_.place_cursor(kNoteRow, 1);
  return line_input_text(console_, question, QuestionMark::kNone);
}

// Asks date, description and amount in turn and fills item_ only when the date and the amount can
// be used; on false item_ is unchanged. An unreadable date ends it before the other questions.
bool ListScreen::ask_item() {
  const std::string date = asked("Item date - ");
  const std::optional<CalendarDate> day = read_books_date(date);
  if (!day) return false;
  const std::string description = asked("Item description - ");
  const std::string amount = asked("Item amount (a payment negative) - ");
  const std::optional<PlainDecimal> value = Amount::read_plain(amount);
  if (amount.empty() || !value || value->value.is_zero()) return false;
  item_ = BroughtForward{
      list_.account().account,
      books_date_text(*day),
      description.substr(0, 20),
      value->value.text(std::max(value->places, figures_.places())),
      0,
      0,
      MarkStatus::kUncleared,
      0};
  return true;
}

ListOutcome ListScreen::run() {
  for (;;) {
    draw();
    const KeyResult key = console_.wait_key();
    // Emptied before the key is acted on, so a note lasts for one drawing.
    note_.clear();
    const auto at = static_cast<std::ptrdiff_t>(cursor_);
    if (key.is_character()) {
      switch (key.character()) {
        case ' ':
          // On an empty list this does nothing, as toggle ignores a place past the end.
          list_.toggle(cursor_);
          break;
        case 'A':
        case 'a':
          list_.clear_all_dated();
          break;
        case 'F':
        case 'f':
          find();
          break;
        case key::kEnter:
          // An answer of no, to either question, leads to the next drawing and the list goes on
          // unchanged.
          if (list_.totals().difference.is_zero()) {
            if (confirm_finish()) return ListOutcome::kFinish;
          } else if (ask_adjustment()) {
            return ListOutcome::kAdjust;
          }
          break;
        case key::kEsc:
          return ListOutcome::kLeft;
        case 'I':
        case 'i':
          if (!list_.account().statements.empty()) {
            console_.beep();
          } else if (ask_item()) {
            return ListOutcome::kAddItem;
          } else {
            console_.beep();
          }
          break;
        default:
          console_.beep();
      }
      continue;
    }
    switch (key.scan()) {
      case key::Scan::Up:
        move_to(at - 1);
        break;
      case key::Scan::Down:
        move_to(at + 1);
        break;
      case key::Scan::PageUp:
        move_to(at - kRows);
        break;
      case key::Scan::PageDown:
        move_to(at + kRows);
        break;
      case key::Scan::Home:
        move_to(0);
        break;
      case key::Scan::End:
        // One past the last place; move_to brings it back to the last side.
        move_to(static_cast<std::ptrdiff_t>(list_.size()));
        break;
      default:
        console_.beep();
    }
  }
}

}  // namespace tallix
