/*
 * Carries one tallix-books command from its words to an exit status. The words are parsed first;
 * help and version are answered without touching a folder, and import and history are handed over
 * once the folder is known to exist. The other commands share one reading of the books, and every
 * way that reading can fail is settled before run_on_books passes the figures to the command's own
 * function. Results and error text go through the world passed in, and each path ends by returning
 * a BooksExit.
 */
#include "tallix-books/books_command.hpp"

#include "books/audit_trail.hpp"
#include "common/machine/cp437.hpp"
#include "common/machine/error_stop.hpp"
#include "common/records/storage.hpp"
#include "figures/checks/check_lines.hpp"
#include "figures/checks/checked_books.hpp"
#include "figures/model/figures_reading.hpp"
#include "tallix-books/audited_books.hpp"
#include "tallix-books/command_line.hpp"
#include "tallix-books/command_reading.hpp"
#include "tallix-books/commands/activity.hpp"
#include "tallix-books/commands/balance.hpp"
#include "tallix-books/commands/check.hpp"
#include "tallix-books/commands/export.hpp"
#include "tallix-books/commands/history.hpp"
#include "tallix-books/commands/import.hpp"
#include "tallix-books/commands/pack.hpp"
#include "tallix-books/commands/reconciliation.hpp"
#include "tallix-books/commands/statements.hpp"
#include "tallix-books/output_file.hpp"

namespace tallix {

namespace {

constexpr const char* kVersion = "tallix-books 1.0\n";

// Why the folder of the books cannot be read, in plain words; empty when
// nothing is wrong with the folder itself.
std::string folder_problem(const std::string& folder,
                           BooksCommandWorld& world) {
  // The folder is looked up as a name seen from the current one, so a missing folder and a plain
  // file of that name get different words. An empty string means no problem, and the caller tests
  // for just that.
  const std::optional<FileKind> kind =
      typed_folder(world, ".")->kind_of(folder);
  if (!kind) return "no such folder: " + folder;
  return *kind == FileKind::kFolder ? std::string()
                                    : folder + " is not a folder";
}

// The line that says why the books cannot be read.
std::string unreadable_line(const std::string& folder,
                            const BooksUnreadable& why) {
  // A file the system refused: its name and the system's words, as the
  // storage gives them.
  if (why.reason == Unreadable::kFileError && !why.detail.empty()) {
    return why.detail;
  }
  // Names the folder in front of the message unless it is the current one: for a folder "acme" the
  // line starts with "acme/", for "." with the message itself. The message is in code page 437 and
  // is converted because the output is UTF-8; the detail returned above goes out as it is.
  const std::string prefix = folder == "." ? std::string() : folder + "/";
  return prefix + cp437_to_utf8(why.message);
}

// `audit`: what the check says of the audit log, read before the books so
// that the log's replay and the books are never in memory together (the
// files it found as they stand become the books' own).
BooksExit run_on_books(const BooksCommand& command, const Figures& figures,
                       Storage& books, const std::vector<AuditFinding>& audit,
                       BooksCommandWorld& world) {
  // Reached with figures that were read whole. Each command gets what it needs: balance and
  // activity work from the figures alone, while the others shown here are also given the storage.
  switch (command.kind) {
    case BooksCommand::Kind::kIncome:
    case BooksCommand::Kind::kBalanceSheet:
    case BooksCommand::Kind::kBudget:
      return run_statement(command, figures, books, world);
    case BooksCommand::Kind::kBalance:
      return run_balance(command, figures, world);
    case BooksCommand::Kind::kActivity:
      return run_activity(command, figures, world);
    case BooksCommand::Kind::kCheck:
      return run_check(figures, books, audit, world);
    case BooksCommand::Kind::kExport:
      return run_export(command, figures, books, world);
    case BooksCommand::Kind::kReconciliation:
      return run_reconciliation(command.account, command.csv, figures, books,
                                world);
    case BooksCommand::Kind::kPack: {
      // The cycle is settled before run_pack is called, so a cycle that cannot be used ends as a
      // usage error and no pack is begun.
      const std::optional<Cycle> cycle =
          statement_cycle(command, figures, world);
      if (!cycle) return BooksExit::kUsage;
      return run_pack(*command.output, cycle->number(), figures, books, world);
    }
    // run_books_command answers these four before it reads any books; they stand here so that the
    // switch names them too.
    case BooksCommand::Kind::kHelp:
    case BooksCommand::Kind::kVersion:
    case BooksCommand::Kind::kImport:
    case BooksCommand::Kind::kHistory:
      break;
  }
  return BooksExit::kDone;
}

}  // namespace

BooksExit run_books_command(const std::vector<std::string>& words,
                            BooksCommandWorld& world) {
  const ParsedCommand parsed = parse_books_command(words);
  // An error in the words goes to the error output with the usage text, so nothing of it mixes
  // with results on the normal output. Below this test parsed.command holds a value.
  if (!parsed.command) {
    world.err.write("tallix-books: " + parsed.error + "\n");
    world.err.write(kBooksUsage);
    return BooksExit::kUsage;
  }
  const BooksCommand& command = *parsed.command;
  if (command.kind == BooksCommand::Kind::kHelp) {
    world.out.write(
        "Reads the books of a folder: balances, the income statement (one "
        "cycle or\ntwelve side by side), the balance sheet, the budget "
        "report, one account's\nactivity and reconciliation, a check of the "
        "books, the owner's "
        "pack (the statements and a chart\nin one HTML file), and exports "
        "for hledger, ledger, beancount and\nspreadsheets; import stores the "
        "rows of a bank's CSV file, read by\nhledger-style rules, and is the "
        "one command that writes the books. Output is\nUTF-8.\n\n");
    world.out.write(kBooksUsage);
    world.out.write(
        "\nExit status: 0 done; 1 the check found problems, no such "
        "account, or an\nimport that cannot be undone; 2 a usage error; 65 "
        "an export refused (see\n--skip-bad), or rows or rules of an import "
        "at fault; 66 no books to read, or a\nCSV or rules file that cannot "
        "be read; 74 the output could not be written;\n75 a year-end close is "
        "unfinished or ran while the books were read, the\nimport found "
        "another user's file or a link beside the books, or the books\nare "
        "in use by another program.\n");
    return BooksExit::kDone;
  }
  if (command.kind == BooksCommand::Kind::kVersion) {
    world.out.write(kVersion);
    return BooksExit::kDone;
  }
  // Checked ahead of import and history as well, so that all commands on a folder report a missing
  // one in the same words and with the same status.
  if (const std::string problem = folder_problem(command.folder, world);
      !problem.empty()) {
    world.err.write("tallix-books: " + problem + "\n");
    return BooksExit::kUnreadable;
  }
  // Import and history take over here, ahead of the shared reading, and do their own work on the
  // folder from the command and the world.
  if (command.kind == BooksCommand::Kind::kImport) {
    return run_import(command, world);
  }
  if (command.kind == BooksCommand::Kind::kHistory) {
    return run_history(command, world);
  }
  const CommandReading reading = command_reading(command);
  // Declared outside the try block because the commands still use the storage, the audit findings
  // and the figures after the reading is over.
  std::unique_ptr<Storage> storage;
  std::vector<AuditFinding> audit;
  FiguresReading figures_read;
  // A year-end close rewrites the books in several steps: books read while
  // one stands or runs may be a mixture, and are never shown.
  std::vector<std::string> strange;
  // An ErrorStop thrown while the folder is opened or read becomes an unreadable result, so it
  // ends below in a message and an exit status like other failures. The figures stay empty then,
  // and the storage may be null, which is why it is not used until figures are known to be there.
  try {
    storage = world.folder(command.folder);
    // The check alone reads through read_checked_figures, which takes the digest function and
    // fills the audit findings; for the other commands audit stays empty.
    if (command.kind == BooksCommand::Kind::kCheck) {
      figures_read = read_checked_figures(*storage, reading.budgets,
                                          reading.journal, audit_digest, audit);
    } else {
      figures_read = read_figures(*storage, reading.budgets, reading.journal);
    }
    // Looked for when the check got no figures, as a possible reason why.
    if (command.kind == BooksCommand::Kind::kCheck && !figures_read.figures) {
      strange = strange_beside_the_books(*storage);
    }
  } catch (const ErrorStop& stop) {
    figures_read.unreadable =
        BooksUnreadable{Unreadable::kFileError, command.folder, stop.message()};
  }
  // Comes before the other failures, the check's included: during a close the faults found may be
  // no more than its half-finished steps.
  if (figures_read.year_end_under_way()) {
    world.err.write(figures_read.unreadable->message + "\n");
    return BooksExit::kUnfinished;
  }
  // Books that cannot be read as a whole, where the check can say why: the
  // check names every fault, and finds problems.
  if (!figures_read.figures && command.kind == BooksCommand::Kind::kCheck &&
      (!figures_read.unreadable->check_lines.empty() || !strange.empty())) {
    // The lines keep a fixed order: what is strange beside the books, then the faults of the
    // reading, then the audit log's findings.
    CheckLines check{strange, true};
    check.lines.insert(check.lines.end(),
                       figures_read.unreadable->check_lines.begin(),
                       figures_read.unreadable->check_lines.end());
    add_audit_lines(check, audit);
    return write_check(check, world);
  }
  // Failures the check could not explain, and those of the other commands, end here with one line.
  // Past this point both the figures and the storage are there to be dereferenced.
  if (!figures_read.figures) {
    world.err.write("tallix-books: " +
                    unreadable_line(command.folder, *figures_read.unreadable) +
                    "\n");
    return BooksExit::kUnreadable;
  }
  return run_on_books(command, *figures_read.figures, *storage, audit, world);
}

}  // namespace tallix
