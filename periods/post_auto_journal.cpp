#include "periods/post_auto_journal.hpp"

#include <map>
#include <tuple>

#include "book_screens/transaction_lines.hpp"
#include "books/entry_rules.hpp"
#include "books/journal_writer.hpp"
#include "common/console/console.hpp"
#include "common/devices/output_device.hpp"
#include "common/machine/number_text.hpp"
#include "common/records/field_text.hpp"
#include "common/screens/listing_page.hpp"
#include "common/screens/program_context.hpp"
#include "figures/figures.hpp"
#include "figures/figures_or_stop.hpp"
#include "periods/current_cycle.hpp"
#include "periods/periods_books.hpp"
#include "periods/screen_lines.hpp"

namespace tallix {

namespace {

// On the screen a page holds six transactions of three lines each.
constexpr int kLinesPerPage = 15;

// Templates are identical when their description, amount and accounts are.
using Likeness = std::tuple<std::string, std::string, std::string, std::string>;
Likeness likeness(const Transaction& t) {
  return {t.description, t.amount, t.plus_account, t.minus_account};
}

// Why the transaction program would refuse a side; empty when it takes it.
// The deleted and title rules are the form's own; a damaged index entry
// leaves no account to post to.
std::string side_refused(const Figures& figures, const char* which,
                         const std::string& number, bool plus_side) {
  const std::string shown = "\"" + std::string(trimmed_field(number)) + "\"";
  const std::optional<ChartLine> line = figures.look_up(number);
  if (!line) return std::string(which) + " account " + shown + " not found";
  const ChartAccount& account = figures.account(*line);
  if (account.record_number == 0) {
    return std::string(which) + " account " + shown +
           " has a damaged index entry";
  }
  const EntrySide side = plus_side ? EntrySide::kPlus : EntrySide::kMinus;
  if (const std::optional<SideProblem> refused =
          refusal_of_flag(account.account.flag(), side)) {
    return describe(*refused, side, trimmed_field(number));
  }
  return {};
}

std::string refusal(const Figures& figures, const Transaction& t) {
  std::string plus = side_refused(figures, "plus", t.plus_account, true);
  std::string minus = side_refused(figures, "minus", t.minus_account, false);
  if (plus.empty()) return minus;
  if (!minus.empty()) plus += "; " + minus;
  return plus;
}

std::vector<Transaction> read_templates(PeriodsBooks& books) {
  const float count = books.master.record().auto_journal_count;
  std::vector<Transaction> templates;
  if (!(count >= 1.0F)) return templates;
  TransactionFiles files(books.storage, books.master.record().data_drive);
  for (int m = 1; static_cast<float>(m) <= count; ++m) {
    templates.push_back(files.read_auto_journal(m));
  }
  return templates;
}

void heading(Console& console, const PeriodsBooks& books) {
  console.clear();
  console.print("Auto-Journal Listing - " + books.master.record().company_name +
                    " Date: " + console.today(),
                Ending::kNewLine);
  ScreenDevice screen(console);
  transaction_columns(screen);
}

std::string side(const Figures& figures, const std::string& number) {
  return number + " " + std::string(figures.side_name(figures.look_up(number)));
}

void list_entry(Console& console, const Figures& figures,
                const AutoJournalEntry& entry, int cycle) {
  const Transaction& t = entry.stored;
  ScreenDevice screen(console);
  transaction_lines(screen, entry.number, view_of(t),
                    side(figures, t.plus_account),
                    side(figures, t.minus_account));
  if (!entry.refused.empty()) {
    console.tab_to_column(10);
    console.print("** Not posted: " + entry.refused + " **", Ending::kNewLine);
  } else if (!entry.posted) {
    console.tab_to_column(10);
    console.print("Already posted in cycle " + std::to_string(cycle),
                  Ending::kNewLine);
  } else {
    console.print(" ", Ending::kNewLine);
  }
}

void list_entries(Console& console, const PeriodsBooks& books,
                  const Figures& figures,
                  const std::vector<AutoJournalEntry>& entries, int cycle) {
  heading(console, books);
  int line_count = 0;
  for (const AutoJournalEntry& entry : entries) {
    list_entry(console, figures, entry, cycle);
    line_count += 3;
    if (line_count > kLinesPerPage) {
      next_listing_page(console, "<MORE> Hit RETURN to Continue ");
      line_count = 0;
    }
  }
  last_listing_page(console);
}

}  // namespace

std::vector<AutoJournalEntry> auto_journal_entries(
    const Figures& figures, const std::vector<Transaction>& templates,
    int cycle) {
  std::map<Likeness, int> already;
  for (const PostedTransaction& transaction : figures.transactions()) {
    if (transaction.cycle == cycle) {
      ++already[likeness(figures.stored(transaction))];
    }
  }
  std::vector<AutoJournalEntry> entries;
  for (std::size_t i = 0; i < templates.size(); ++i) {
    AutoJournalEntry entry;
    entry.number = static_cast<int>(i) + 1;
    entry.stored = templates[i];
    entry.refused = refusal(figures, entry.stored);
    if (entry.refused.empty()) {
      // The first templates of a group stand for the transactions already
      // in the cycle; the rest are posted.
      int& matched = already[likeness(entry.stored)];
      if (matched > 0) {
        --matched;
      } else {
        entry.posted = true;
      }
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

void post_auto_journal(ProgramContext& context, PeriodsBooks& books,
                       std::optional<int> into_cycle) {
  Console& console = context.console;
  const std::optional<Figures> figures = figures_or_stop(books.storage);
  if (!figures) return;
  const std::vector<Transaction> templates = read_templates(books);
  if (templates.empty()) {
    message_in_box(console, "** No auto-journal entries **");
    return;
  }
  const int cycle = into_cycle
                        ? *into_cycle
                        : cycle_to_work_in(console, books.master.record());
  const std::vector<AutoJournalEntry> entries =
      auto_journal_entries(*figures, templates, cycle);
  list_entries(console, books, *figures, entries, cycle);

  std::vector<Transaction> posting;
  for (const AutoJournalEntry& entry : entries) {
    if (!entry.posted) continue;
    Transaction t = entry.stored;
    t.cycle = number_text(static_cast<float>(cycle));
    t.date = console.today();
    posting.push_back(std::move(t));
  }
  const std::string how_many = std::to_string(posting.size());
  TransactionFiles files(books.storage, books.master.record().data_drive);
  JournalWriter writer(files, books.master);
  if (!writer.has_room(static_cast<int>(posting.size()))) {
    message_in_box(console,
                   "** No room for " + how_many + " more transactions **",
                   {"The journal holds 9999 at most. Nothing was posted."});
    return;
  }
  if (yes_in_box(console, "Post " + how_many + " entries into cycle " +
                              std::to_string(cycle) + " (Y/N) - ")) {
    writer.store_batch(posting);
  }
}

}  // namespace tallix
