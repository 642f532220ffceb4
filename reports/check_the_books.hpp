#pragma once

#include "common/screens/program_context.hpp"

namespace tallix {

class Figures;

// The check of the books to the screen or the printer, the lines of
// tallix-books check: one per problem or note (a long one goes on,
// indented, on the lines below), then "No problems found" when none is a
// problem.
void check_the_books(ProgramContext& context, const Figures& figures);

}  // namespace tallix
