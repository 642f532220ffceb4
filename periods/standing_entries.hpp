#pragma once

namespace tallix {

struct PeriodsBooks;
struct ProgramContext;

// Option 7: the auto-journal templates, the standing entries, listed as the
// posting lists them; one chosen by its number is shown on the transaction
// form and changed in its fields, as a correction is, or removed. Every
// template is written anew each time (rewrite_auto_journal_templates), so
// that a crash leaves the old ones or the new ones whole.
void standing_entries(ProgramContext& context, PeriodsBooks& books);

}  // namespace tallix
