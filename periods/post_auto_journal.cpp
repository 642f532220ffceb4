/*
 * Posts the auto-journal templates into a cycle as ordinary transactions. Each template is
 * compared with what the cycle already holds and with the rules for its two accounts, which sorts
 * it into refused, already posted or to be posted. The listing shows that outcome for all of them,
 * and those to be posted are stored as one batch after a Y. Because the comparison is made anew
 * from the journal each time, running the option twice on one cycle does not post the same entries
 * twice.
 */
#include "periods/post_auto_journal.hpp"

#include <algorithm>
#include <map>
#include <tuple>

#include "book_screens/closed_cycle_refusal.hpp"
#include "books/auto_journal_templates.hpp"
#include "books/closed_cycles.hpp"
#include "books/entry_rules.hpp"
#include "books/journal_writer.hpp"
#include "common/console/console.hpp"
#include "common/devices/output_device.hpp"
#include "common/machine/number_text.hpp"
#include "common/records/field_text.hpp"
#include "common/screens/listing_page.hpp"
#include "common/screens/program_context.hpp"
#include "common/screens/prompt_box.hpp"
#include "figures/model/books_year.hpp"
#include "figures/model/figures.hpp"
#include "figures/model/figures_reading.hpp"
#include "figures/model/side_refusal.hpp"
#include "periods/auto_journal_listing.hpp"
#include "periods/current_cycle.hpp"
#include "periods/periods_books.hpp"
#include "periods/posting_date.hpp"
#include "periods/screen_lines.hpp"

namespace tallix {

namespace {

// Templates are identical when their description, amount and accounts are.
using Likeness = std::tuple<std::string, std::string, std::string, std::string>;
// Date and cycle are left out on purpose: posting replaces both, so a posted transaction would not
// match its own template if they were compared.
Likeness likeness(const Transaction& t) {
  return {t.description, t.amount, t.plus_account, t.minus_account};
}

// Why the transaction program would refuse a side; empty when it takes it.
// The deleted and title rules are the form's own; a damaged index entry
// leaves no account to post to.
std::string side_refused(const Figures& figures, const std::string& number,
                         EntrySide side) {
  return side_refusal(figures, figures.look_up(number), side,
                      trimmed_field(number))
      .value_or("");
}

// Both sides are checked even when the first is refused, so the note names everything that stands
// in the way, joined by "; ". An empty text means both accounts take the entry.
std::string refusal(const Figures& figures, const Transaction& t) {
  std::string plus = side_refused(figures, t.plus_account, EntrySide::kPlus);
  std::string minus = side_refused(figures, t.minus_account, EntrySide::kMinus);
  if (plus.empty()) return minus;
  if (!minus.empty()) plus += "; " + minus;
  return plus;
}

// Each entry's line in the listing, and the date of those to post.
void date_and_note(std::vector<AutoJournalEntry>& entries, int cycle, int year,
                   const CalendarDate& today) {
  for (AutoJournalEntry& entry : entries) {
    if (!entry.refused.empty()) {
      entry.note = not_posted_note(entry);
    } else if (!entry.posted) {
      entry.note = "Already posted in cycle " + std::to_string(cycle);
    } else {
      entry.posted_date = posting_date(entry.stored.date, cycle, year, today);
      entry.note = "Dated " + entry.posted_date;
    }
  }
}

}  // namespace

std::vector<AutoJournalTemplate> read_templates(PeriodsBooks& books) {
  const float count = books.master.record().auto_journal_count;
  // Written as a negation so that a count that is not a number also gives no templates, as does
  // any count below 1.
  if (!(count >= 1.0F)) return {};
  TransactionFiles files(books.storage, books.master.record().data_drive);
  return read_auto_journal_templates(files, count);
}

std::string not_posted_note(const AutoJournalEntry& entry) {
  return "** Not posted: " + entry.refused + " **";
}

// Decides the fate of each template without writing anything. The result has one entry per
// template, in the same order, and posted is set only on those still to be stored.
std::vector<AutoJournalEntry> auto_journal_entries(
    const Figures& figures, const std::vector<AutoJournalTemplate>& templates,
    int cycle) {
  // How many transactions of the cycle there are of each likeness. They are counted, not just
  // noted as present, because identical templates are each due once: with three alike and one such
  // transaction in the cycle, the first is matched and the other two are posted.
  std::map<Likeness, int> already;
  for (const PostedTransaction& transaction : figures.transactions()) {
    // A transaction without a cycle equals no number and is passed over.
    if (transaction.cycle == cycle) {
      ++already[likeness(figures.stored(transaction))];
    }
  }
  std::vector<AutoJournalEntry> entries;
  for (const AutoJournalTemplate& kept : templates) {
    AutoJournalEntry entry;
    entry.number = kept.number;
    entry.stored = kept.stored;
    entry.refused = refusal(figures, entry.stored);
    // A refused template uses up no match, so it cannot take one away from a template that could
    // be posted.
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

// Works on figures read at its own start, so after a month's close it sees the books as that close
// left them. The caller may name the cycle, as the close does for the one it has just opened;
// otherwise the cycle comes from the master record or the user.
void post_auto_journal(ProgramContext& context, PeriodsBooks& books,
                       std::optional<Cycle> into_cycle) {
  Console& console = context.console;
  const std::optional<Figures> figures =
      read_figures(books.storage).figures_or_stop();
  if (!figures) return;
  const std::vector<AutoJournalTemplate> templates = read_templates(books);
  if (templates.empty()) {
    message_in_box(console, "** No auto-journal entries **");
    return;
  }
  const Cycle into = into_cycle
                         ? *into_cycle
                         : cycle_to_work_in(console, books.master.record());
  const int cycle = into.number();
  // This stands before the listing and the question, so a closed cycle gets no entries, whichever
  // way the cycle was chosen.
  if (read_closed_cycles(books.storage, books.master.record().data_drive)
          .closed(into)) {
    prompt_box(console, "** Nothing was posted **");
    show_closed_cycle_refusal(console, 13, 1, into.value(),
                              books.master.record().current_cycle);
    console.beep();
    console.wait_key();
    return;
  }
  std::vector<AutoJournalEntry> entries =
      auto_journal_entries(*figures, templates, cycle);
  // Books that cannot tell their year (no closed year, no date) post into
  // this one.
  const int year =
      books_year(*figures, books.storage).value_or(console.today_date().year);
  // Must come before the listing, which shows the notes, and before the batch is built, which
  // takes its dates from posted_date.
  date_and_note(entries, cycle, year, console.today_date());
  list_auto_journal(console, books, *figures, entries);

  std::vector<Transaction> posting;
  for (const AutoJournalEntry& entry : entries) {
    if (!entry.posted) continue;
    // A copy is changed, so the entry keeps the template's own date and cycle; description, amount
    // and accounts go over as stored, which is what lets the next run recognise the transaction.
    Transaction t = entry.stored;
    t.cycle = number_text(into.value());
    t.date = entry.posted_date;
    posting.push_back(std::move(t));
  }
  if (posting.empty()) {
    // Nothing is asked when nothing would be stored.
    const bool all_posted = std::all_of(
        entries.begin(), entries.end(),
        [](const AutoJournalEntry& e) { return e.refused.empty(); });
    message_in_box(
        console,
        (all_posted ? "** All auto-journal entries are posted in cycle "
                    : "** No auto-journal entry can be posted in "
                      "cycle ") +
            std::to_string(cycle) + " **");
    return;
  }
  const std::string how_many = std::to_string(posting.size());
  TransactionFiles files(books.storage, books.master.record().data_drive);
  JournalWriter writer(files, books.master);
  // Room is asked for the whole batch before the question, so the user is not offered a posting
  // that would fit only in part.
  if (!writer.has_room(static_cast<int>(posting.size()))) {
    message_in_box(console,
                   "** No room for " + how_many + " more transactions **",
                   {"The journal holds 9999 at most. Nothing was posted."});
    return;
  }
  if (yes_in_box(console, "Post " + how_many + " entries into cycle " +
                              std::to_string(cycle) + " (Y/N) - ")) {
    // The single place in this option where transactions are stored; any answer but yes leaves the
    // journal as it was.
    writer.store_batch(posting);
  }
}

}  // namespace tallix
