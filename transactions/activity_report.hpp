#pragma once

#include "transactions/after_option.hpp"

namespace tallix {

struct OpenFiles;
struct ProgramContext;

// Option 4: every stored transaction, 1 to transaction_count, with the
// names of its accounts, then the plus total, the minus total and the
// balance check; on the screen six transactions a page, or on the printer
// in one run.
AfterOption activity_report(ProgramContext& context, OpenFiles& files);

}  // namespace tallix
