/*
 * Checks an export in stages before any of it is written: first whether the -o path may be
 * written, then which transactions cannot be exported faithfully. Only then are the reconciliation
 * statuses read and the chosen format written, straight to standard output or through memory into
 * the file.
 */
#include "tallix-books/commands/export.hpp"

#include "books/reconciliation_files.hpp"
#include "common/machine/cp437.hpp"
#include "figures/export/exports.hpp"
#include "tallix-books/output_file.hpp"

namespace tallix {

BooksExit run_export(const BooksCommand& command, const Figures& figures,
                     Storage& books, BooksCommandWorld& world) {
  if (command.output) {
    const std::string why =
        refused_output(*command.output, figures, books, world);
    if (!why.empty()) {
      world.err.write("tallix-books: -o " + *command.output + ": " + why +
                      "; nothing written\n");
      return BooksExit::kUsage;
    }
  }
  const std::vector<LeftOut> left_out = left_out_of_exports(figures);
  for (const LeftOut& transaction : left_out) {
    world.err.write(
        "tallix-books: left out: " + cp437_to_utf8(transaction.reason) + "\n");
  }
  // The reasons above are told even with --skip-bad; the flag only lets the export go on.
  if (!left_out.empty() && !command.skip_bad) {
    world.err.write(
        "tallix-books: " + std::to_string(left_out.size()) +
        " transaction(s) cannot be exported faithfully; nothing written "
        "(--skip-bad leaves them out)\n");
    return BooksExit::kRefused;
  }
  const PostingStatuses statuses(
      figures, read_reconciliation(books, figures.books().master.data_drive));
  // The options hold a pointer to statuses, which must outlive both write_export calls.
  const ExportOptions options{command.currency, world.today, command.budget,
                              &statuses};
  if (!command.output) {
    write_export(figures, command.format, options, world.out);
    return BooksExit::kDone;
  }
  // The whole export is built in memory first, so write_output_file gets finished text.
  StringSink whole;
  write_export(figures, command.format, options, whole);
  return write_output_file(*command.output, whole.text(), world);
}

}  // namespace tallix
