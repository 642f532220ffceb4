/*
 * Gathers what several checks find into one CheckLines. check_lines appends in a fixed order:
 * names beside the books, the books' own problems, the reconciliations' problems, the audit
 * findings, then two notes. The problems flag is settled partway through, so a line's place in
 * that order decides whether it counts as a problem.
 */
#include "figures/checks/check_lines.hpp"

#include <memory>
#include <optional>
#include <span>

#include "books/closed_cycles.hpp"
#include "books/import_log_lines.hpp"
#include "books/reconciliation_files.hpp"
#include "books/year_end_standing.hpp"
#include "common/records/storage.hpp"
#include "figures/checks/book_check.hpp"
#include "figures/checks/reconciliation_check.hpp"
#include "figures/model/figures.hpp"

namespace tallix {

namespace {

// The log of imports, when it is a regular file of the user's own and no
// link (another's is never read), within its bound.
std::optional<std::string> import_log_text(Storage& books) {
  const std::optional<Standing> standing = books.standing(kImportLogName);
  if (!standing || standing->link || standing->kind != FileKind::kRegular ||
      !standing->users_own) {
    return std::nullopt;
  }
  const std::unique_ptr<WholeFile> log =
      books.read_whole(kImportLogName, kMostImportLogBytes);
  // A log that read_whole does not hand over is treated like one that is absent: no note comes of
  // it and the check goes on.
  if (log == nullptr) return std::nullopt;
  const std::span<const std::uint8_t> bytes = log->bytes();
  return std::string(bytes.begin(), bytes.end());
}

// The last import the log holds, when its count never came: the import
// did not happen, as the import's undo finds it.
std::optional<std::string> import_that_did_not_happen(Storage& books,
                                                      const Figures& figures) {
  const float stored = figures.books().master.transaction_count;
  const auto count = static_cast<int>(stored);
  // The count is stored as a float. One with a fraction, such as 12.5, becomes 12 as an int, no
  // longer compares equal and ends the search before the log is read.
  if (static_cast<float>(count) != stored) return std::nullopt;
  const std::optional<std::string> log = import_log_text(books);
  if (!log) return std::nullopt;
  const std::optional<LoggedImport> last = last_import_not_undone(*log);
  if (!last || !never_stored(last->entry, count)) return std::nullopt;
  return std::string(kImportLogName) + " line " +
         std::to_string(last->line_number) + ": the import of " +
         last->entry.csv_path + " at " + last->entry.time +
         " never stored its count (or an undo of it was cut short): it did "
         "not happen, the books hold " +
         std::to_string(count) + " transactions";
}

}  // namespace

std::vector<std::string> strange_beside_the_books(Storage& books) {
  std::vector<std::string> lines;
  for (const StrangeName& odd : year_end_standing(books).strange) {
    lines.push_back(odd.line + " (it belongs to " + odd.owner + ")");
  }
  return lines;
}

void add_audit_lines(CheckLines& check,
                     const std::vector<AuditFinding>& audit) {
  for (const AuditFinding& finding : audit) {
    check.lines.push_back(finding.line);
    // The flag is only ever turned on here, so a finding that is a mere note cannot clear a
    // problem set by an earlier line.
    check.problems = check.problems || finding.problem;
  }
}

CheckLines check_lines(Storage& books, const Figures& figures,
                       const std::vector<AuditFinding>& audit) {
  CheckLines check;
  check.lines = strange_beside_the_books(books);
  // Read once and used twice: by check_books for its problems and by cycles_never_closed for its
  // note.
  const ClosedCycles closed =
      read_closed_cycles(books, figures.books().master.data_drive);
  const std::vector<std::string> book_problems =
      check_books(figures, load_year_to_date(books, figures.books()), closed);
  check.lines.insert(check.lines.end(), book_problems.begin(),
                     book_problems.end());
  for (std::string& line : reconciliation_problems(
           figures,
           read_reconciliation(books, figures.books().master.data_drive))) {
    check.lines.push_back(std::move(line));
  }
  // Every line so far is a problem, so a single one sets the flag. This assignment has to stand
  // before the audit lines, whose problems it would otherwise overwrite, and before the notes,
  // which would otherwise count as problems.
  check.problems = !check.lines.empty();
  add_audit_lines(check, audit);
  // Not a problem: the status stays as the problems make it.
  if (const std::optional<std::string> note =
          cycles_never_closed(figures, closed)) {
    check.lines.push_back(*note);
  }
  if (const std::optional<std::string> import =
          import_that_did_not_happen(books, figures)) {
    check.lines.push_back(*import);
  }
  return check;
}

}  // namespace tallix
