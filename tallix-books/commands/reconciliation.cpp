/*
 * Prints one account's reconciliation from the chart, the transactions and the reconciliation
 * files. run_reconciliation looks the number up, refuses an account that is neither an asset nor a
 * liability, and has account_reconciliation join the files with the books. One of two writers then
 * puts the result on standard output: CSV row by row, or text gathered whole and written once.
 * Both pass over reconciled sides by the same test, so they list the same sides.
 */
#include "tallix-books/commands/reconciliation.hpp"

#include <vector>

#include "books/reconciliation_files.hpp"
#include "common/machine/cp437.hpp"
#include "common/records/field_text.hpp"
#include "figures/export/csv_row.hpp"
#include "figures/export/names.hpp"
#include "figures/model/figures.hpp"
#include "figures/model/reconciliation.hpp"

namespace tallix {

namespace {

// Pads on the left and never cuts: "812.40" in width 14 gets 8 spaces, while a longer text keeps
// its length and pushes the columns after it along.
std::string right(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

std::string left(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

// A side's transaction, or "b/f" for an item brought forward.
std::string number_of(const ReconcileSide& side) {
  return side.brought_forward() ? "b/f" : std::to_string(side.transaction);
}

// A cleared side still counts as outstanding; only a reconciled one drops out.
bool outstanding(const ReconcileSide& side) {
  return side.status != MarkStatus::kReconciled;
}

std::string status_text(const ReconcileSide& side) {
  return side.status == MarkStatus::kCleared ? "C" : "";
}

void write_csv(const Figures& figures, const AccountReconciliation& account,
               TextSink& out) {
  csv_row(out, {"transaction", "date", "description", "amount", "status"});
  for (const ReconcileSide& side : account.sides) {
    if (!outstanding(side)) continue;
    // A date that could not be read goes out as the text on file, so the row is not lost.
    csv_row(out, {number_of(side),
                  side.date ? iso_date(*side.date) : field_utf8(side.date_text),
                  field_utf8(side.description), figures.money(side.amount),
                  status_text(side)});
  }
  out.write("\r\n");
  csv_row(out, {"statement", "ending_date", "opening", "ending"});
  for (const BankStatement& statement : account.statements) {
    const std::optional<CalendarDate> date =
        read_books_date(statement.ending_date);
    csv_row(out, {std::to_string(statement.number),
                  date ? iso_date(*date) : statement.ending_date,
                  statement.opening, statement.ending});
  }
}

void write_text(const Figures& figures, const AccountReconciliation& account,
                TextSink& out) {
  std::string text;
  const auto line = [&text](const std::string& row) {
    // Rows are padded while still in CP437, where a byte is one character, and converted only
    // here. Padding after conversion would count the two UTF-8 bytes of an accented letter and
    // shift the columns.
    text += cp437_to_utf8(row);
    text += '\n';
  };
  const ChartAccount& chart_account = figures.chart()[account.line];
  line("Reconciliation of account " + account.account + "  " +
       std::string(trimmed_field(chart_account.account.name())));
  line("");
  if (account.statements.empty()) {
    line("No statement yet: opening balance " +
         figures.money(account.opening()));
  } else {
    line("Statement  Ending date        Opening         Ending");
    for (const BankStatement& statement : account.statements) {
      line(right(std::to_string(statement.number), 9) + "  " +
           left(statement.ending_date, 10) + " " +
           right(statement.opening, 14) + " " + right(statement.ending, 14));
    }
  }
  line("");
  line(
      "Outstanding   Date       Description                   Amount  "
      "Status");
  std::size_t count = 0;
  for (const ReconcileSide& side : account.sides) {
    if (!outstanding(side)) continue;
    ++count;
    line(right(number_of(side), 11) + "   " + left(side.date_text, 10) + " " +
         left(side.description, 20) + " " +
         right(figures.money(side.amount), 14) + "  " + status_text(side));
  }
  line(std::to_string(count) + " sides outstanding");
  // With no statement on file this is the same figure as the opening balance given above.
  line("Last statement's ending balance: " + figures.money(account.opening()));
  out.write(text);
}

}  // namespace

BooksExit run_reconciliation(const std::string& number, bool csv,
                             const Figures& figures, Storage& books,
                             BooksCommandWorld& world) {
  const std::optional<ChartLine> line = figures.look_up(number);
  if (!line) {
    world.err.write("tallix-books: account " + number + " is not on file\n");
    return BooksExit::kProblems;
  }
  const AccountKind kind = figures.chart()[*line].kind;
  // Tested before the reconciliation files are read, so a refused account costs no reading and
  // leaves standard output empty.
  if (kind != AccountKind::kAsset && kind != AccountKind::kLiability) {
    world.err.write("tallix-books: account " + number +
                    " is no asset or liability account\n");
    return BooksExit::kProblems;
  }
  const AccountReconciliation account = account_reconciliation(
      figures, *line,
      read_reconciliation(books, figures.books().master.data_drive));
  if (csv) {
    write_csv(figures, account, world.out);
  } else {
    write_text(figures, account, world.out);
  }
  return BooksExit::kDone;
}

}  // namespace tallix
