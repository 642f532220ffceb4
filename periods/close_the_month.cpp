#include "periods/close_the_month.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include "books/closed_cycles.hpp"
#include "books/cycle_months.hpp"
#include "books/year_to_date_file.hpp"
#include "common/console/console.hpp"
#include "common/records/field_text.hpp"
#include "common/screens/program_context.hpp"
#include "figures/checks/book_check.hpp"
#include "figures/model/figures.hpp"
#include "figures/model/figures_reading.hpp"
#include "figures/model/loaded_books.hpp"
#include "figures/model/month_activity.hpp"
#include "periods/current_cycle.hpp"
#include "periods/periods_books.hpp"
#include "periods/post_auto_journal.hpp"
#include "periods/screen_lines.hpp"

namespace tallix {

namespace {

// What the screen says before the question: the cycle's transactions and
// totals (each side counted where it reaches an account, as the activity
// report counts it), those already in later cycles, and the check.
std::vector<std::string> close_summary(Storage& storage, const Figures& figures,
                                       int cycle) {
  int in_cycle = 0;
  int later = 0;
  Amount debit;
  Amount credit;
  for (const PostedTransaction& transaction : figures.transactions()) {
    if (!transaction.cycle) continue;
    if (*transaction.cycle > cycle) ++later;
    if (*transaction.cycle != cycle) continue;
    ++in_cycle;
    if (transaction.plus_line) debit += transaction.amount;
    if (transaction.minus_line) credit += transaction.amount;
  }
  const std::size_t problems =
      check_books(
          figures, load_year_to_date(storage, figures.books()),
          read_closed_cycles(storage, figures.books().master.data_drive))
          .size();
  std::vector<std::string> lines = {
      "Close cycle " + std::to_string(cycle) + " (" +
          std::string(month_abbreviation(cycle)) + ")",
      "Transactions of the cycle:  " + std::to_string(in_cycle),
      "Debit total:                " + figures.money(debit),
      "Credit total:               " + figures.money(credit),
      "In later cycles already:    " + std::to_string(later),
      "Problems the check finds:   " + std::to_string(problems)};
  if (problems > 0) lines.emplace_back("Check the Books in Reports lists them");
  return lines;
}

// The fields of the cycles being closed, the first at 0: the current one,
// and those before it that Close the Month never closed.
struct CyclesToClose {
  int first = 1;
  int last = 1;
  std::vector<MonthClose> months;
};

CyclesToClose cycles_to_close(const Figures& figures,
                              const ClosedCycles& closed, int cycle) {
  CyclesToClose close;
  close.first = std::min(closed.through.value_or(0) + 1, cycle);
  close.last = cycle;
  for (int month = close.first; month <= close.last; ++month) {
    close.months.push_back(month_close_fields(figures, month));
  }
  return close;
}

// "Cycles 1 to 3 were never closed: their year-to-date figures are
// written as well", in two lines below the box, which is 60 columns wide;
// nothing when only the current cycle is closed.
std::vector<std::string> never_closed_lines(const CyclesToClose& close) {
  if (close.first == close.last) return {};
  if (close.first + 1 == close.last) {
    return {"Cycle " + std::to_string(close.first) +
                " was never closed: its year-to-date",
            "figures are written as well"};
  }
  return {"Cycles " + std::to_string(close.first) + " to " +
              std::to_string(close.last - 1) +
              " were never closed: their year-to-date",
          "figures are written as well"};
}

// The fields of every cycle closed, in every year-to-date record, in one
// pass, synced once.
void write_months(PeriodsBooks& books, const CyclesToClose& close) {
  std::vector<std::vector<std::string>> months;
  months.reserve(close.months.size());
  for (const MonthClose& month : close.months) months.push_back(month.fields);
  write_year_to_date_months(books.storage, books.master.record().data_drive,
                            close.first, months);
}

}  // namespace

MonthClose month_close_fields(const Figures& figures, int cycle) {
  const MonthActivity activity(figures);
  MonthClose close;
  for (int record = 1; record <= activity.records(); ++record) {
    std::string field = shortest_decimal(activity.of(record, cycle));
    // January's width is the limit whichever cycle is closing.
    if (field.size() > static_cast<std::size_t>(
                           kMonthAmountsLayout.width(MonthField::kJanuary))) {
      close.too_wide.emplace_back(trimmed_field(
          figures.books()
              .account_records[static_cast<std::size_t>(record - 1)]
              .number));
    }
    // A text that is too wide is kept as well, so that record r stays at r - 1; the caller must
    // look at too_wide before it writes.
    close.fields.push_back(std::move(field));
  }
  return close;
}

void close_the_month(ProgramContext& context, PeriodsBooks& books) {
  Console& console = context.console;
  const std::optional<Figures> figures =
      read_figures(books.storage).figures_or_stop();
  if (!figures) return;
  const int cycle = cycle_to_work_in(console, books.master.record()).number();
  if (cycle == 12) {
    message_in_box(console, "Cycle 12 ends the year: use Close the Year");
    return;
  }
  const std::string& drive = books.master.record().data_drive;
  const CyclesToClose close = cycles_to_close(
      *figures, read_closed_cycles(books.storage, drive), cycle);
  for (std::size_t m = 0; m < close.months.size(); ++m) {
    if (!close.months[m].too_wide.empty()) {
      message_in_box(
          console, "** A figure does not fit its field **",
          {"Cycle " + std::to_string(close.first + static_cast<int>(m)) +
               " of these accounts needs more than 10 characters:",
           listed(close.months[m].too_wide), "Nothing was written."});
      return;
    }
  }
  std::vector<std::string> summary =
      close_summary(books.storage, *figures, cycle);
  for (const std::string& line : never_closed_lines(close)) {
    summary.push_back(line);
  }
  const std::string next = std::to_string(cycle + 1);
  if (!yes_in_box(console,
                  "Close cycle " + std::to_string(cycle) + " and open cycle " +
                      next + " (Y/N) - ",
                  summary)) {
    return;
  }
  // The figures first, then the record of the cycles closed, then the
  // cycle, as one save: a close a crash stops is done again whole by the
  // next one.
  SaveOfWrites save(books.storage);
  write_months(books, close);
  write_closed_cycles(books.storage, drive, cycle);
  books.master.write_cycle(cycle + 1);
  save.finish();

  if (books.master.record().auto_journal_count >= 1.0F &&
      yes_in_box(console,
                 "Post the auto-journal into cycle " + next + " (Y/N) - ")) {
    post_auto_journal(context, books, Cycle::of(cycle + 1));
  }
}

}  // namespace tallix
