/*
 * Takes back the last close, of a month or of a year. The current cycle decides which: at 2 or
 * more it goes back by one after a yes, and at 1 with no transactions the newest closed year is
 * taken up. That year's folder is first held against the live files, and a strange name, a newly
 * finished statement or a changed chart or budget ends in a message instead of the question. The
 * year's files are put back only after those checks and a yes.
 */
#include "periods/reopen.hpp"

#include <optional>

#include "books/account_record.hpp"
#include "books/book_file_names.hpp"
#include "books/closed_cycles.hpp"
#include "books/reconciliation_files.hpp"
#include "books/year_end.hpp"
#include "books/year_end_standing.hpp"
#include "common/records/data_file_name.hpp"
#include "common/records/storage.hpp"
#include "common/screens/program_context.hpp"
#include "periods/current_cycle.hpp"
#include "periods/periods_books.hpp"
#include "periods/screen_lines.hpp"

namespace tallix {

namespace {

// A file that yields no bytes counts as empty, so one absent on both sides compares equal, and one
// absent on a single side differs from any file with content.
std::vector<std::uint8_t> bytes_or_none(Storage& storage,
                                        const std::string& name) {
  return file_bytes_of(storage, name).value_or(std::vector<std::uint8_t>{});
}

// The chart as the close left it: the same accounts with the same number,
// name and flag, and the same index. The beginning balances are the close's
// own work, so they are not compared.
bool chart_changed(Storage& storage, const std::string& closed,
                   const std::string& drive) {
  // The index is compared first and byte for byte; a difference there settles the answer before
  // the account file is read.
  const std::string key = data_file_name(drive, kIndexFileName, storage);
  if (bytes_or_none(storage, key) !=
      bytes_or_none(storage, closed + "/" + key)) {
    return true;
  }
  const std::string name = data_file_name(drive, kAccountFileName, storage);
  std::vector<std::uint8_t> live = bytes_or_none(storage, name);
  std::vector<std::uint8_t> kept = bytes_or_none(storage, closed + "/" + name);
  // The sizes must agree before the loop below, which blanks both copies at offsets checked
  // against the live one alone.
  if (live.size() != kept.size()) return true;
  const auto balance_at = static_cast<std::size_t>(
      kAccountLayout.offset(AccountField::kBeginningBalance));
  const auto balance_width = static_cast<std::size_t>(
      kAccountLayout.width(AccountField::kBeginningBalance));
  // Records count from 1. The bound is the end of the balance field, not of the record, so a last
  // record cut short after its balance is still blanked, and a shorter tail is compared as it
  // stands.
  for (int record = 1;
       kAccountLayout.record_at(record) + balance_at + balance_width <=
       live.size();
       ++record) {
    const std::size_t at = kAccountLayout.record_at(record) + balance_at;
    for (std::size_t i = 0; i < balance_width; ++i) {
      live[at + i] = 0;
      kept[at + i] = 0;
    }
  }
  return live != kept;
}

// The whole file is compared, so a single differing byte counts as a change.
bool budgets_changed(Storage& storage, const std::string& closed,
                     const std::string& drive) {
  const std::string name = data_file_name(drive, kBudgetFileName, storage);
  return bytes_or_none(storage, name) !=
         bytes_or_none(storage, closed + "/" + name);
}

// A statement finished in the new year belongs to it: reopening would lose
// it.
bool statement_finished_since(Storage& storage, const std::string& closed,
                              const std::string& drive) {
  const std::string name =
      data_file_name(drive, kBankStatementFileName, storage);
  // Only the numbers of statements are compared: 3 in the folder and 4 now means one was finished
  // since, while 3 and 3 means none.
  return statements_of(bytes_or_none(storage, name)).size() >
         statements_of(bytes_or_none(storage, closed + "/" + name)).size();
}

// The lines of a refusal as the box below the prompt shows them, 60
// characters wide: a line too long for it goes on after its colon.
std::vector<std::string> refusal_in_box(const StrangeName& odd) {
  constexpr std::size_t kWidth = 60;
  std::vector<std::string> lines;
  for (const std::string& line : refusal_lines(odd)) {
    // The break is at the last colon followed by a space. The colon stays at the end of the first
    // line and the space is dropped, hence the plus 1 and plus 2 below. A line without such a
    // colon is kept whole, whatever its length.
    const std::size_t colon = line.rfind(": ");
    if (line.size() <= kWidth || colon == std::string::npos) {
      lines.push_back(line);
    } else {
      lines.push_back(line.substr(0, colon + 1));
      lines.push_back(line.substr(colon + 2));
    }
  }
  return lines;
}

void reopen_year(ProgramContext& context, PeriodsBooks& books, int year) {
  const std::string closed = closed_year_folder(year);
  // Names are checked before any file of the folder is compared, and this refusal lists what was
  // found, where the later ones give a fixed reason.
  if (const std::optional<StrangeName> odd =
          strange_in(books.storage, closed)) {
    message_in_box(
        context.console,
        "** The year " + std::to_string(year) + " cannot be reopened **",
        refusal_in_box(*odd));
    return;
  }
  const std::string& drive = books.master.record().data_drive;
  if (statement_finished_since(books.storage, closed, drive)) {
    message_in_box(
        context.console,
        "** The year " + std::to_string(year) + " cannot be reopened **",
        {"Since the close a bank statement was finished;",
         "reopening would lose it. Nothing was written."});
    return;
  }
  const bool chart = chart_changed(books.storage, closed, drive);
  const bool budgets = budgets_changed(books.storage, closed, drive);
  if (chart || budgets) {
    const std::string what = chart && budgets ? "the chart and the budgets"
                             : chart          ? "the chart"
                                              : "the budgets";
    message_in_box(
        context.console,
        "** The year " + std::to_string(year) + " cannot be reopened **",
        {"Since the close " + what + " changed;",
         "reopening would lose that. Nothing was written."});
    return;
  }
  if (yes_in_box(
          context.console,
          "Reopen the year " + std::to_string(year) + " (Y/N) - ",
          {"The books of " + std::to_string(year) + " come back whole from " +
               closed + "/,",
           "at cycle 12 as they were closed, and " + closed + "/ is removed;",
           "a listing or export made inside it is kept",
           "as " + kept_listing_name(year) + " and " + kept_export_name(year) +
               "/."})) {
    reopen_closed_year(books.storage, year);
  }
}

}  // namespace

void reopen(ProgramContext& context, PeriodsBooks& books) {
  const MasterRecord& master = books.master.record();
  const std::optional<Cycle> cycle = Cycle::stored(master.current_cycle);
  // A stored value that gives no cycle fails this test and the one for cycle 1, and so ends at the
  // message that there is nothing to reopen.
  if (cycle && cycle->number() >= 2) {
    const int back = cycle->number() - 1;
    // The year-to-date field of the reopened month stays: the next close
    // writes it again.
    if (yes_in_box(
            context.console,
            "Reopen cycle " + std::to_string(back) + " (Y/N) - ",
            {"The current cycle goes back from " +
                 std::to_string(cycle->number()) + " to " +
                 std::to_string(back) + ".",
             "Transactions can then be entered into cycle " +
                 std::to_string(back) + " again;",
             "closing it again writes its year-to-date figures anew."})) {
      // The cycle opened first, then the current cycle taken back: a crash
      // between them leaves a cycle open, never one more closed.
      const std::string& drive = master.data_drive;
      const ClosedCycles closed = read_closed_cycles(books.storage, drive);
      SaveOfWrites save(books.storage);
      // Going back from 5 to 4 with cycles closed through 4 writes 3. If they are closed only
      // through 3, cycle 4 is open already and the record is left alone.
      if (closed.through && *closed.through >= back) {
        write_closed_cycles(books.storage, drive, back - 1);
      }
      books.master.write_cycle(back);
      save.finish();
    }
    return;
  }
  // Once the new year holds a transaction its predecessor is no longer offered, as the old books
  // would replace the ones it was entered in.
  if (cycle == Cycle::of(1) && master.transaction_count == 0.0F) {
    if (const std::optional<int> year = newest_closed_year(books.storage)) {
      reopen_year(context, books, *year);
      return;
    }
  }
  message_in_box(context.console, "** Nothing to reopen **");
}

}  // namespace tallix
