#pragma once

#include "common/screens/program_context.hpp"
#include "figures/model/loaded_books.hpp"

namespace tallix {

class Figures;

// Writes every export into EXPORT/ (made its owner's only, whatever it
// was), each file whole beside its old version and then put in its place,
// readable by its owner only; then lists the files, what each holds and the
// transactions left out, until any key. An EXPORT that is no folder, or a
// file that cannot be written, is said in the prompt box instead, until any
// key; the books are never written either way.
void export_the_books(ProgramContext& context, const Figures& figures);

}  // namespace tallix
