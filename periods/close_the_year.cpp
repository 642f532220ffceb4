/*
 * Closes the year at cycle 12, from the first checks to the writing of the new files. The figures
 * are read once and feed each step: the check for problems, the year offered, the accounts named,
 * the balances made and the totals shown. Each answer passes through a small asking function that
 * repeats its question until the answer is accepted. What is to be written is built in memory
 * first and handed over in one call at the end, so each return before that call leaves the year
 * unclosed.
 */
#include "periods/close_the_year.hpp"

#include <charconv>
#include <utility>

#include "books/closed_year.hpp"
#include "books/year_end.hpp"
#include "common/console/console.hpp"
#include "common/console/line_input.hpp"
#include "common/records/field_text.hpp"
#include "common/records/storage.hpp"
#include "common/screens/ask_again.hpp"
#include "common/screens/program_context.hpp"
#include "common/screens/prompt_box.hpp"
#include "figures/model/books_year.hpp"
#include "figures/model/figures.hpp"
#include "figures/model/figures_reading.hpp"
#include "figures/statements/net_income.hpp"
#include "figures/statements/year_close.hpp"
#include "periods/current_cycle.hpp"
#include "periods/periods_books.hpp"
#include "periods/screen_lines.hpp"

namespace tallix {

namespace {

// Enter alone takes the year offered; any other answer has to be exactly four digits. With 2023
// offered, "" gives 2023 and "2019" gives 2019, while "219" and "20x9" give none, which makes the
// caller ask again.
std::optional<int> year_answer(std::string_view answer, int offered) {
  if (answer.empty()) return offered;
  int year = 0;
  const char* const end = answer.data() + answer.size();
  const auto [stop, error] = std::from_chars(answer.data(), end, year);
  // Each test catches what the others let through: "20x9" is four characters long but parsing
  // stops at the x, and "-219" parses whole to the end, so the sign needs its own test.
  if (answer.size() != 4 || error != std::errc{} || stop != end ||
      answer.front() == '-' || answer.front() == '+') {
    return std::nullopt;
  }
  return year;
}

// The box is drawn inside the lambda, so each repeat of the question starts from a fresh box.
int ask_year(Console& console, int offered) {
  return ask_until_accepted(console, [&] {
    prompt_box(console);
    return year_answer(
        line_input_text(console, "Year being closed (Enter = " +
                                     std::to_string(offered) + ") - "),
        offered);
  });
}

// The account is judged by retained_earnings_line against the figures; an answer it gives no line
// for is asked again, so the caller always receives a line of the chart.
ChartLine ask_retained_earnings(Console& console, const Figures& figures) {
  return ask_until_accepted(console, [&] {
    prompt_box(console);
    return retained_earnings_line(
        figures, line_input_text(console, "Retained earnings account # - "));
  });
}

// "Drawings account # (0 = none) - " until 0 or Enter alone: the chart line
// of each drawings account named, an equity account not named before and
// not the retained earnings account; any other answer beeps and is asked
// again. Asked only of books with an equity range.
std::vector<ChartLine> ask_drawings(Console& console, const Figures& figures,
                                    ChartLine retained) {
  std::vector<ChartLine> drawings;
  const std::optional<EquityRange>& range = figures.books().equity_range;
  // Without a first equity account no number could be accepted as drawings, so the question is
  // left out and the close goes on with an empty list.
  if (!range || !range->first_account) return drawings;
  for (;;) {
    // The accounts that may not be named now: those given so far and the retained earnings
    // account. The list is rebuilt for each question because drawings grows by one with each
    // accepted answer.
    std::vector<ChartLine> taken = drawings;
    taken.push_back(retained);
    // Two levels of optional keep two outcomes apart: an empty outer one means the answer was
    // refused and is asked again, an outer one holding an empty inner one means the user has
    // finished.
    const std::optional<ChartLine> line = ask_until_accepted(
        console, [&]() -> std::optional<std::optional<ChartLine>> {
          prompt_box(console);
          const std::string typed =
              line_input_text(console, "Drawings account # (0 = none) - ");
          // The inner type is spelled out here because a plain nullopt would be the empty outer
          // optional, and 0 would then ask the question again instead of ending it.
          if (typed.empty() || typed == "0") return std::optional<ChartLine>();
          if (const std::optional<ChartLine> found =
                  drawings_line(figures, typed, taken)) {
            return found;
          }
          return std::nullopt;
        });
    if (!line) return drawings;
    drawings.push_back(*line);
  }
}

std::string number_of(const ChartAccount& account) {
  return std::string(trimmed_field(account.account.number()));
}

}  // namespace

// The order of the steps matters: the cycle and the problems are checked before anything is asked
// about the year, and the fit of the new balances before the final Y/N. The figures must live
// until the summary lines are made, and are dropped just before the write.
void close_the_year(ProgramContext& context, PeriodsBooks& books) {
  Console& console = context.console;
  // The close makes its files from the figures alone: the budgets are
  // copied with the closed year as they stand, never read for it.
  std::optional<Figures> figures =
      read_figures(books.storage, BudgetReading::kLeaveUnread)
          .figures_or_stop();
  if (!figures) return;
  const int cycle = cycle_to_work_in(console, books.master.record()).number();
  if (cycle != 12) {
    message_in_box(console, "** Close the Year works at cycle 12 **",
                   {"The current cycle is " + std::to_string(cycle) +
                    ": close the months up to 12 first."});
    return;
  }
  // A close carries the balances into the new year, so problems that change the figures stop it
  // here, with the explanation put above the list of them.
  const std::vector<std::string> problems = figures_problems(*figures);
  if (!problems.empty()) {
    std::vector<std::string> lines = problems;
    lines.insert(lines.begin(),
                 "Nothing was written. Check the Books in "
                 "Reports lists them:");
    message_in_box(console, "** Problems change the year's figures **", lines);
    return;
  }
  // The year offered is the one the books themselves show; today's year stands in only when they
  // cannot tell.
  const int year = ask_year(
      console,
      books_year(*figures, books.storage).value_or(console.today_date().year));
  // The folder of the closed year is the sign that the year was closed before. Testing it ahead of
  // the account questions spares the user answers that could not be used.
  if (books.storage.folder_exists(closed_year_folder(year))) {
    message_in_box(console,
                   "The year " + std::to_string(year) + " is already closed");
    return;
  }
  const ChartLine retained = ask_retained_earnings(console, *figures);
  const ChartAccount& account = figures->account(retained);
  const std::vector<ChartLine> drawings =
      ask_drawings(console, *figures, retained);
  // Only prepares the close: the too_wide list has to be looked at before the result may go to
  // write_year_end_close.
  YearClose close =
      make_year_close(books.storage, *figures, retained, year, drawings);
  if (!close.too_wide.empty()) {
    message_in_box(console, "** A figure does not fit its field **",
                   {"The new balances of these accounts need more room:",
                    listed(close.too_wide), "Nothing was written."});
    return;
  }
  // A copy of the text, since account refers into the figures, which are gone by the time the
  // closing marker needs the number.
  const std::string number = number_of(account);
  std::vector<std::string> lines = {"Net income of the year:    " +
                                    figures->money(net_income(*figures))};
  for (const ChartLine line : drawings) {
    // Drawings are a debit: shown as the amount they take off.
    lines.push_back("Drawings of account " + number_of(figures->account(line)) +
                    ": " + figures->money(-year_end_balance(*figures, line)));
  }
  // The verb follows the lines above it: net income alone "goes", net income together with
  // drawings "go".
  lines.push_back((drawings.empty() ? "goes" : "go") +
                  std::string(" to the retained earnings of account ") +
                  number);
  lines.push_back("The closed year is kept in " + closed_year_folder(year) +
                  "/");
  if (!yes_in_box(console,
                  "Close the year " + std::to_string(year) + " (Y/N) - ",
                  lines)) {
    return;
  }
  // The files of both years are made: the figures go before they are
  // written.
  figures.reset();
  // The prepared close is moved, not copied, and must not be used after this call. The marker
  // carries the year, the data drive and the retained earnings account along with it.
  write_year_end_close(
      books.storage, std::move(close),
      ClosingMarker{year, books.master.record().data_drive, number});
}

}  // namespace tallix
