#pragma once

#include <vector>

#include "periods/post_auto_journal.hpp"

namespace tallix {

class Console;
class Figures;
struct PeriodsBooks;

// The auto-journal listing: its heading, then three lines an entry (its
// number, description, amount, date and cycle; both accounts with their
// names; the entry's note), six entries a page, and "Hit Return to
// Continue" at its end.
void list_auto_journal(Console& console, const PeriodsBooks& books,
                       const Figures& figures,
                       const std::vector<AutoJournalEntry>& entries);

}  // namespace tallix
