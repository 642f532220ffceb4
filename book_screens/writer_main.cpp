/*
 * Describes the program as one that writes the books and wraps its run in the audit log, so
 * program_main only ever receives the logged run.
 */
#include "book_screens/writer_main.hpp"

#include "common/platform/program_main.hpp"

namespace tallix {

int writer_main(const char* name, const char* summary, int argc, char** argv,
                const ProgramRun& run) {
  const ProgramInfo program{name, summary, ProgramInfo::Books::kWrites};
  return program_main(program, argc, argv, with_audit_log(name, run));
}

}  // namespace tallix
