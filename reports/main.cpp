/*
 * Starts the reports program by handing its name, its description and its read-only use of the
 * books to the shared program_main, with run_reports as the work.
 */
#include "common/platform/program_main.hpp"
#include "reports/reports_program.hpp"

int main(int argc, char** argv) {
  const tallix::ProgramInfo program{
      "reports",
      "Reads the books and gives back their figures: the trial balance, an "
      "account's activity, a check of the books, and the export of the books "
      "for other accounting tools. It never writes a file of the books.",
      tallix::ProgramInfo::Books::kReads};
  return tallix::program_main(program, argc, argv, tallix::run_reports);
}
