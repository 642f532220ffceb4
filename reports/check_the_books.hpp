#pragma once

#include "common/screens/program_context.hpp"

namespace tallix {

class Figures;

// The check of the books to the screen or the printer: one line per problem
// (a long one goes on, indented, on the lines below), or "No problems
// found".
void check_the_books(ProgramContext& context, const Figures& figures);

}  // namespace tallix
