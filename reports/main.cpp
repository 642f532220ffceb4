/*
 * Hands program_main the name and description of the reports program, its use of the books as
 * kReads, and run_reports as the work to do; the result becomes the exit status.
 */
#include "common/platform/program_main.hpp"
#include "reports/reports_program.hpp"

int main(int argc, char** argv) {
  const tallix::ProgramInfo program{
      "reports",
      "Reads the books and gives back their figures: the trial balance, an "
      "account's activity, a check of the books, the export of the books for "
      "other accounting tools, the income statement, the balance sheet, the "
      "budget report and the owner's view of the twelve months. It never "
      "writes a file of the books.",
      tallix::ProgramInfo::Books::kReads};
  return tallix::program_main(program, argc, argv, tallix::run_reports);
}
