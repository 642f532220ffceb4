/*
 * Works out one statement from the books and writes it as CSV or as a listing. run_statement takes
 * the cases in an order that matters: the balance sheet and the twelve months come first because
 * they can do without a cycle, and only then does statement_cycle settle the one cycle that
 * income, budget and their comparisons need. Comparisons are handed over to run_comparison.
 */
#include "tallix-books/commands/statements.hpp"

#include "common/machine/cp437.hpp"
#include "common/machine/number_text.hpp"
#include "common/records/field_text.hpp"
#include "figures/export/statement_csv.hpp"
#include "figures/statements/balance_sheet_lines.hpp"
#include "figures/statements/budget_report_lines.hpp"
#include "figures/statements/income_statement_lines.hpp"
#include "figures/statements/twelve_months_lines.hpp"
#include "tallix-books/commands/compare.hpp"
#include "tallix-books/utf8_lines.hpp"

namespace tallix {

namespace {

std::string trimmed_number_text(float value) {
  return std::string(trimmed_field(number_text(value)));
}

}  // namespace

std::optional<Cycle> statement_cycle(const BooksCommand& command,
                                     const Figures& figures,
                                     BooksCommandWorld& world) {
  // The command line takes 1 to 12 alone for these statements.
  if (command.cycle) return Cycle::of(*command.cycle);
  // The master record holds the cycle as a float, so it may be no cycle at all; Cycle::stored
  // gives none then, and the user is asked for --cycle.
  const float current = figures.books().master.current_cycle;
  if (const std::optional<Cycle> cycle = Cycle::stored(current)) return cycle;
  world.err.write("tallix-books: the current cycle " +
                  cp437_to_utf8(trimmed_number_text(current)) +
                  " is not one of 1 to 12: give --cycle\n");
  return std::nullopt;
}

BooksExit run_statement(const BooksCommand& command, const Figures& figures,
                        Storage& books, BooksCommandWorld& world) {
  // Without --cycle a balance sheet passes 0 on, rather than the current cycle of the books.
  if (command.kind == BooksCommand::Kind::kBalanceSheet && command.compare) {
    return run_comparison(command, figures, command.cycle.value_or(0), books,
                          world);
  }
  if (command.kind == BooksCommand::Kind::kBalanceSheet) {
    const BalanceSheet sheet = balance_sheet(
        figures, figures.trial_balance_as_read(command.cycle.value_or(0)));
    if (command.csv) {
      write_balance_sheet_csv(figures, sheet, world.out);
    } else {
      write_listing(world.out,
                    balance_sheet_lines(figures, sheet, world.today));
    }
    return BooksExit::kDone;
  }
  // Tested before --compare and before the current cycle is looked at, so a bad current cycle does
  // not stop it. With --cycle 3, cycles 4 to 12 stay empty; without it all 12 are filled.
  if (command.months) {
    // As of --cycle N, the cycles after it are empty.
    const TwelveMonths months =
        twelve_months(figures, command.cycle.value_or(12));
    if (command.csv) {
      write_twelve_months_csv(figures, months, world.out);
    } else {
      Utf8Lines out(world.out);
      for_each_twelve_months_line(
          figures, months, world.today,
          [&](ListingPart, std::string_view line) { out.add(line); });
    }
    return BooksExit::kDone;
  }
  const std::optional<Cycle> cycle = statement_cycle(command, figures, world);
  if (!cycle) return BooksExit::kUsage;
  if (command.compare) {
    return run_comparison(command, figures, cycle->number(), books, world);
  }
  if (command.kind == BooksCommand::Kind::kIncome) {
    const IncomeStatement statement =
        income_statement(figures, cycle->number());
    if (command.csv) {
      write_income_statement_csv(figures, statement, world.out);
    } else {
      write_listing(world.out,
                    income_statement_lines(figures, statement, world.today));
    }
    return BooksExit::kDone;
  }
  // Every kind not returned above ends here as a budget report, so a new kind has to be caught
  // earlier.
  const BudgetReport report = budget_report(figures, cycle->number());
  if (command.csv) {
    write_budget_report_csv(figures, report, world.out);
    return BooksExit::kDone;
  }
  write_listing(world.out, budget_report_lines(figures, report, world.today));
  return BooksExit::kDone;
}

}  // namespace tallix
