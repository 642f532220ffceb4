#pragma once

#include "book_screens/audited_program.hpp"

namespace tallix {

// The whole life of a program that writes the books, from its main(): the
// program's start with the books held (program_main), its run on the
// storage of the audit log under the program's name (with_audit_log).
// `summary` is what its --help says.
int writer_main(const char* name, const char* summary, int argc, char** argv,
                const ProgramRun& run);

}  // namespace tallix
