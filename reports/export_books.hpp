#pragma once

#include "common/screens/program_context.hpp"

namespace tallix {

class Figures;

// The folder the exports are written to, in the current folder.
inline constexpr const char* kExportFolder = "EXPORT";

// Writes every export into EXPORT/ (made for its owner only), each file
// whole beside its old version and then put in its place, readable by its
// owner only; then lists the files, what each holds and the transactions
// left out, until any key.
void export_the_books(ProgramContext& context, const Figures& figures);

}  // namespace tallix
