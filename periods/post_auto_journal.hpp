#pragma once

#include <optional>
#include <string>
#include <vector>

#include "books/auto_journal_templates.hpp"
#include "books/cycle.hpp"
#include "books/transaction_files.hpp"

namespace tallix {

class Figures;
struct PeriodsBooks;
struct ProgramContext;

// One auto-journal transaction as the posting sees it.
struct AutoJournalEntry {
  int number = 0;  // its record in TLajor.DAT
  Transaction stored;
  std::string refused;  // why the transaction program would refuse it
  bool posted = false;  // it goes into the cycle (not refused, not posted yet)
  std::string posted_date;  // the date it goes in under, when posted
  std::string note;         // the listing's line under it
};

// The templates of the books' TLajor.DAT as the master record counts them
// (read_auto_journal_templates).
std::vector<AutoJournalTemplate> read_templates(PeriodsBooks& books);

// "** Not posted: <why> **".
std::string not_posted_note(const AutoJournalEntry& entry);

// The auto-journal templates against the journal: each refused as the
// transaction program refuses (an account not found, a deleted one, a title
// account on the plus side), and within each group of identical templates
// (description, amount, accounts) as many marked to post as the group has
// templates less the transactions of the cycle that match them.
std::vector<AutoJournalEntry> auto_journal_entries(
    const Figures& figures, const std::vector<AutoJournalTemplate>& templates,
    int cycle);

// Option 2, and the offer after a month-end close: lists the auto-journal,
// each entry to post with the date it goes in under (posting_date in the
// books' year), and, on Y, stores the entries to post into `cycle` (none:
// the cycle to work in) in one batch of the journal writer.
void post_auto_journal(ProgramContext& context, PeriodsBooks& books,
                       std::optional<Cycle> cycle = std::nullopt);

}  // namespace tallix
