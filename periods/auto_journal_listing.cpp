/*
 * Shows the auto-journal entries on the console in the order given, pausing between pages.
 * list_auto_journal prints the heading once, then hands each entry to list_entry and keeps the
 * line count itself. That count is a fixed step per entry, not measured from the output, so it
 * must change together with what list_entry prints.
 */
#include "periods/auto_journal_listing.hpp"

#include <string>

#include "book_screens/transaction_lines.hpp"
#include "common/console/console.hpp"
#include "common/devices/output_device.hpp"
#include "common/screens/listing_page.hpp"
#include "figures/model/figures.hpp"
#include "periods/periods_books.hpp"

namespace tallix {

namespace {

// On the screen a page holds six transactions of three lines each.
constexpr int kLinesPerPage = 15;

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
                const AutoJournalEntry& entry) {
  const Transaction& t = entry.stored;
  ScreenDevice screen(console);
  transaction_lines(screen, entry.number, view_of(t),
                    side(figures, t.plus_account),
                    side(figures, t.minus_account));
  // An entry without a note still ends in a line of its own, which keeps its height at the three
  // lines the caller counts.
  if (entry.note.empty()) {
    console.print(" ", Ending::kNewLine);
  } else {
    console.tab_to_column(10);
    console.print(entry.note, Ending::kNewLine);
  }
}

}  // namespace

void list_auto_journal(Console& console, const PeriodsBooks& books,
                       const Figures& figures,
                       const std::vector<AutoJournalEntry>& entries) {
  heading(console, books);
  int line_count = 0;
  for (const AutoJournalEntry& entry : entries) {
    list_entry(console, figures, entry);
    line_count += 3;
    // The test comes after an entry is printed: five entries make 15, which is not above the
    // limit, and the sixth makes 18 and pauses.
    if (line_count > kLinesPerPage) {
      next_listing_page(console, "<MORE> Hit RETURN to Continue ");
      line_count = 0;
    }
  }
  // Reached for an empty list too, straight after the heading.
  last_listing_page(console);
}

}  // namespace tallix
