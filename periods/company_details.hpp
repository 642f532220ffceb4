#pragma once

namespace tallix {

struct ProgramContext;
struct PeriodsBooks;

// The company's name and password changed in the set-up form's fields, the
// counts, the cycle, the data drive and every file of the books untouched:
// the master record written once, synced. Enter alone keeps a field as it
// is; Esc in the name leaves with nothing written; a new password is typed
// twice, and two that differ are asked for again.
void company_details(ProgramContext& context, PeriodsBooks& books);

}  // namespace tallix
