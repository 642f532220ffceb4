#pragma once

#include "common/screens/program_context.hpp"

namespace tallix {

struct AccountBooks;

// Print/Display Chart of Accts: sorts the index by account number, then
// lists every account in index order on the screen or the printer.
void chart_listing(ProgramContext& context, AccountBooks& books);

}  // namespace tallix
