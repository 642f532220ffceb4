#pragma once

#include <string>
#include <vector>

namespace tallix {

struct ProgramContext;

// The report's lines to the screen or the printer, as asked: on the
// screen a page at a time, on the printer after a form feed.
void print_reconciliation_report(ProgramContext& context,
                                 const std::vector<std::string>& lines);

}  // namespace tallix
