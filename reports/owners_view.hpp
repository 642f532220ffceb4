#pragma once

#include "common/screens/program_context.hpp"
#include "figures/model/figures.hpp"

namespace tallix {

// <8> Owner's View: the twelve months and a chart of the twelve cycles'
// income, expenses and net income. On the screen the twelve months four
// cycles at a time, then the chart; on the printer the twelve months as a
// wide listing, then the chart's figures as a table.
void print_owners_view(ProgramContext& context, const Figures& figures);

}  // namespace tallix
