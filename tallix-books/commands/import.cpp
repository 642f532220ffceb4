#include "tallix-books/commands/import.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "books/closed_cycles.hpp"
#include "books/closed_year.hpp"
#include "books/journal_writer.hpp"
#include "books/reconciliation_files.hpp"
#include "books/year_end_standing.hpp"
#include "common/files/sha256.hpp"
#include "common/machine/cp437.hpp"
#include "common/machine/error_stop.hpp"
#include "common/machine/number_text.hpp"
#include "common/records/field_text.hpp"
#include "common/records/master_record.hpp"
#include "figures/export/names.hpp"
#include "figures/model/figures.hpp"
#include "figures/model/figures_reading.hpp"
#include "import/csv_amount.hpp"
#include "import/csv_rules.hpp"
#include "import/import_lines.hpp"
#include "import/import_log.hpp"
#include "import/import_plan.hpp"
#include "import/import_undo.hpp"
#include "tallix-books/audited_books.hpp"
#include "tallix-books/command_reading.hpp"
#include "tallix-books/import_log_file.hpp"
#include "tallix-books/import_marks.hpp"
#include "tallix-books/import_year.hpp"

namespace tallix {

namespace {

// A CSV or rules file larger than this is not a bank's statement.
constexpr std::size_t kMostFileBytes = 256U * 1024U * 1024U;

constexpr const char* kPrefix = "tallix-books: ";

// A file named by a path from the folder the command was started in.
struct ReadFile {
  std::unique_ptr<WholeFile> file;  // none when it cannot be read
  std::string why;                  // then why not

  std::string_view text() const {
    const std::span<const std::uint8_t> bytes = file->bytes();
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
  }
};

ReadFile read_start_file(BooksCommandWorld& world, const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "."
                             : slash == 0               ? "/"
                                                        : path.substr(0, slash);
  const std::string name =
      slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty()) return ReadFile{nullptr, "names a folder, not a file"};
  try {
    // A path the user typed: its names taken exactly as typed.
    const std::unique_ptr<Storage> storage =
        world.typed ? world.typed(folder) : world.folder(folder);
    std::unique_ptr<WholeFile> file =
        storage->read_named_file(name, kMostFileBytes + 1);
    if (!file) return ReadFile{nullptr, "no such file"};
    if (file->bytes().size() > kMostFileBytes) {
      return ReadFile{nullptr, "larger than 256 MiB"};
    }
    return ReadFile{std::move(file), {}};
  } catch (const ErrorStop& stop) {
    return ReadFile{nullptr, stop.message()};
  }
}

std::string books_message(const std::string& folder, const std::string& text) {
  return std::string(kPrefix) + (folder == "." ? "" : folder + "/") + text +
         "\n";
}

// An error stop met while the books were written, with its detail.
void write_stop(BooksCommandWorld& world, const BooksCommand& command,
                const ErrorStop& stop) {
  world.err.write(books_message(
      command.folder,
      stop.message() +
          (stop.detail().empty() ? "" : " (" + stop.detail() + ")")));
}

// The books held for the import, loaded, and their figures.
struct ImportBooks {
  std::unique_ptr<BooksLock> lock;
  std::unique_ptr<Storage> folder;
  // The folder as the audit log sees it: every write logged first.
  std::unique_ptr<Storage> storage;
  std::optional<Figures> figures;
};

// Takes the books for the import, without waiting; none when they are ours.
std::optional<BooksExit> take_books(const BooksCommand& command,
                                    BooksCommandWorld& world,
                                    ImportBooks& held) {
  try {
    held.lock = world.hold_books(command.folder);
  } catch (const ErrorStop& stop) {
    world.err.write(books_message(command.folder, stop.message()));
    return BooksExit::kUnreadable;
  }
  if (held.lock->in_use_by_another()) {
    world.err.write(std::string(kPrefix) +
                    "the books are in use by another program\n");
    return BooksExit::kInUse;
  }
  // A closed year is read only to every writer, root included; a dry run
  // reads it as the readers do.
  try {
    if (const std::optional<int> year =
            closed_year_of_books(*world.folder(command.folder))) {
      world.err.write(
          books_message(command.folder, "these are the closed books of " +
                                            std::to_string(*year) +
                                            ": read only; nothing written"));
      return BooksExit::kRefused;
    }
  } catch (const ErrorStop& stop) {
    world.err.write(books_message(command.folder, stop.message()));
    return BooksExit::kUnreadable;
  }
  return std::nullopt;
}

// Reads the books (held, unless for a dry run) and their figures.
std::optional<BooksExit> load_held_books(const BooksCommand& command,
                                         BooksCommandWorld& world,
                                         ImportBooks& held) {
  try {
    held.folder = world.folder(command.folder);
    held.storage = audited_books(
        *held.folder, command.undo ? "import undo" : "import", world.now);
    // What another user laid beside the books stops the import before it
    // writes; what a stopped close of the user's left goes, under the lock.
    const YearEndStanding standing = year_end_standing(*held.storage);
    if (!standing.strange.empty()) {
      for (const StrangeName& odd : standing.strange) {
        world.err.write(std::string(kPrefix) + odd.line + " (it belongs to " +
                        odd.owner + ")\n");
      }
      return BooksExit::kUnfinished;
    }
    if (held.lock) remove_leftovers(*held.storage, standing);
    // An unfinished year-end close leaves the books a mixture of two years
    // until the periods program finishes it: the reading says so, as it
    // does of a reading that a close or reopen ran through.
    const CommandReading reading = command_reading(command);
    FiguresReading figures_read =
        read_figures(*held.storage, reading.budgets, reading.journal);
    if (figures_read.year_end_under_way()) {
      world.err.write(figures_read.unreadable->message + "\n");
      return BooksExit::kUnfinished;
    }
    if (!figures_read.figures) {
      world.err.write(books_message(
          command.folder, cp437_to_utf8(figures_read.unreadable->message)));
      return BooksExit::kUnreadable;
    }
    held.figures = std::move(figures_read.figures);
  } catch (const ErrorStop& stop) {
    write_stop(world, command, stop);
    return BooksExit::kUnreadable;
  }
  return std::nullopt;
}

int whole_count(float count) { return static_cast<int>(count); }

std::string without_blank_sign(float count) {
  std::string text = number_text(count);
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

// The transactions in the activity report's two lines, the rows already on
// file with the transactions they match when asked (a dry run), then the
// count and the cleared balance beside the CSV's; sent on in large writes as
// they are made.
// The names of the accounts the plan's rows post to: the listing needs
// no more of the books' figures than these.
std::map<ChartLine, std::string> side_names(const Figures& figures,
                                            const ImportPlan& plan) {
  std::map<ChartLine, std::string> names;
  for (const ImportedSides& sides : plan.sides) {
    for (const ChartLine line : {sides.plus_line, sides.minus_line}) {
      if (!names.contains(line)) {
        names.emplace(line, std::string(figures.account(line).account.name()));
      }
    }
  }
  return names;
}

// The plan's rows as stored from transaction `before` + 1 on.
void write_plan(BooksCommandWorld& world,
                const std::map<ChartLine, std::string>& names, int before,
                const ImportPlan& plan, bool listing_on_file,
                const std::optional<std::string>& balance_line) {
  constexpr std::size_t kChunk = 64 * 1024;
  std::string text;
  const auto name = [&names](ChartLine line) { return names.at(line); };
  int number = before;
  for (std::size_t i = 0; i < plan.to_store.size(); ++i) {
    const Transaction& transaction = plan.to_store[i];
    const ImportedSides& sides = plan.sides[i];
    ++number;
    append_cp437_as_utf8(text, report_line_a(number, transaction));
    text += '\n';
    append_cp437_as_utf8(text, report_line_b(transaction, name(sides.plus_line),
                                             name(sides.minus_line)));
    text += '\n';
    if (text.size() >= kChunk) {
      world.out.write(text);
      text.clear();
    }
  }
  if (listing_on_file) {
    for (const RowOnFile& row : plan.on_file) {
      text += "Already on file: line " + std::to_string(row.csv_line) +
              " is transaction " + std::to_string(row.number) + " (";
      append_cp437_as_utf8(text, row.row.date);
      text += ' ' + row.row.amount + ' ';
      append_cp437_as_utf8(text, trimmed_field(row.row.description));
      text += ")\n";
    }
  }
  text += std::to_string(plan.to_store.size()) + " to import, " +
          std::to_string(plan.already_on_file) + " already on file\n";
  if (balance_line) text += *balance_line;
  world.out.write(text);
}

BooksExit import_rows(const BooksCommand& command, BooksCommandWorld& world) {
  // The books are held before the files are read, as a writer program holds
  // them from its start; a dry run only reads, as the readers do.
  ImportBooks held;
  if (!command.dry_run) {
    if (const std::optional<BooksExit> stop =
            take_books(command, world, held)) {
      return *stop;
    }
  }
  const ReadFile rules_file = read_start_file(world, command.rules_file);
  if (!rules_file.file) {
    world.err.write(kPrefix + command.rules_file + ": " + rules_file.why +
                    "\n");
    return BooksExit::kUnreadable;
  }
  const RulesRead rules = read_csv_rules(
      rules_file.text(), command.rules_file,
      [&world](const std::string& path) -> std::optional<std::string> {
        const ReadFile included = read_start_file(world, path);
        if (!included.file) return std::nullopt;
        return std::string(included.text());
      });
  if (!rules.rules) {
    const RulesFault& fault = *rules.fault;
    world.err.write(kPrefix + fault.file + ":" + std::to_string(fault.line) +
                    ": " + fault.text + ": " + fault.why + "\n");
    return fault.unreadable ? BooksExit::kUnreadable : BooksExit::kRefused;
  }
  ReadFile csv_file = read_start_file(world, command.csv_file);
  if (!csv_file.file) {
    world.err.write(kPrefix + command.csv_file + ": " + csv_file.why + "\n");
    return BooksExit::kUnreadable;
  }

  if (const std::optional<BooksExit> stop =
          load_held_books(command, world, held)) {
    return *stop;
  }
  const Figures& figures = *held.figures;
  const ImportYear year = import_year(command, figures, *held.storage);
  if (!year.refusal.empty()) {
    world.err.write(kPrefix + year.refusal + "; nothing imported\n");
    return BooksExit::kUsage;
  }
  const ClosedCycles closed =
      read_closed_cycles(*held.storage, figures.books().master.data_drive);
  // The command line takes 1 to 12 alone for the import's --cycle.
  const std::optional<Cycle> into =
      command.cycle ? Cycle::of(*command.cycle) : std::nullopt;
  if (into && closed.closed(*into)) {
    const std::string number = std::to_string(into->number());
    world.err.write(kPrefix + std::string("--cycle ") + number + ": cycle " +
                    number +
                    " is closed: reopen it in Periods; nothing imported\n");
    return BooksExit::kUsage;
  }
  const ImportOptions options{into, year.year, world.seconds_now, 1.0, closed};
  const ImportPlan plan =
      plan_import(figures, *rules.rules, csv_file.text(), options);
  const std::string csv_sha256 = sha256_hex(csv_file.file->bytes());
  csv_file.file.reset();
  if (plan.csv_fault) {
    world.err.write(kPrefix + command.csv_file + ":" +
                    std::to_string(plan.csv_fault->line) + ": " +
                    plan.csv_fault->why + "; nothing imported\n");
    return BooksExit::kRefused;
  }
  if (!plan.faults.empty()) {
    std::string text;
    for (const RowFault& fault : plan.faults) {
      text += kPrefix + command.csv_file + ":" + std::to_string(fault.line) +
              ": " + (fault.text.empty() ? "" : "\"" + fault.text + "\": ") +
              fault.why + "\n";
    }
    text += kPrefix + std::to_string(plan.faults.size()) +
            " row(s) cannot be imported; nothing imported\n";
    world.err.write(text);
    return BooksExit::kRefused;
  }
  // The rows are the bank's: their account1 sides are cleared.
  const std::string drive = figures.books().master.data_drive;
  const ReconciliationOnFile reconciliation =
      read_reconciliation(*held.storage, drive);
  const int before = whole_count(figures.books().master.transaction_count);
  const std::vector<ReconcileMark> marks =
      import_marks(figures, reconciliation, plan, before + 1);
  const std::optional<std::string> balance_line =
      cleared_balance_line(figures, reconciliation, plan, marks);
  // The sides on file this import clears anew: its log line names them, so
  // that its undo takes back exactly those.
  const std::vector<MarkedSide> marked =
      newly_marked(reconciliation, marks, before + 1);
  if (command.dry_run || (plan.to_store.empty() && marked.empty())) {
    if (!command.dry_run) {
      try {
        ReconciliationFiles(*held.storage, drive).write_marks(marks);
      } catch (const ErrorStop& stop) {
        world.err.write(books_message(command.folder, stop.message()));
        return BooksExit::kOutputFailed;
      }
    }
    write_plan(world, side_names(figures, plan), before, plan, command.dry_run,
               balance_line);
    return BooksExit::kDone;
  }
  // The store needs none of the books' figures: they go before it, so that
  // the writes held for the audit log take their room.
  const std::map<ChartLine, std::string> names = side_names(figures, plan);
  held.figures.reset();

  if (const std::string why = import_log_refusal(*held.storage); !why.empty()) {
    world.err.write(books_message(command.folder, why + "; nothing imported"));
    return BooksExit::kOutputFailed;
  }
  ImportLogEntry entry{world.now, command.csv_file, csv_sha256, 0, 0, {}, {},
                       marked};
  Sha256 records_hash;
  entry.record_digests.reserve(plan.to_store.size());
  for (const Transaction& transaction : plan.to_store) {
    const std::string bytes = encode_record(transaction);
    records_hash.add(bytes);
    entry.record_digests.push_back(record_digest(bytes));
  }
  entry.records_sha256 = records_hash.hex_digest();
  entry.count_before = before;
  entry.count_after =
      entry.count_before + static_cast<int>(plan.to_store.size());
  try {
    {
      MasterFile master(*held.storage);
      master.read_to_write();
      TransactionFiles files(*held.storage, master.record().data_drive);
      JournalWriter writer(files, master);
      // The log line reaches the disk before the count that stores the
      // rows: a log that cannot be written stores nothing, and a line whose
      // count never came is an import that did not happen.
      append_to_import_log(*held.storage, import_log_line(entry));
      if (!plan.to_store.empty()) writer.store_batch(plan.to_store);
      // The journal's files are closed before the marks are written, so
      // that what the audit log kept of them is let go first.
    }
    // Once the rows are counted, their marks: a stop in between leaves
    // them uncleared, never a mark past the count.
    ReconciliationFiles(*held.storage, drive).write_marks(marks);
  } catch (const ErrorStop& stop) {
    write_stop(world, command, stop);
    return BooksExit::kOutputFailed;
  }
  write_plan(world, names, before, plan, false, balance_line);
  return BooksExit::kDone;
}

BooksExit undo_import(const BooksCommand& command, BooksCommandWorld& world) {
  ImportBooks held;
  if (const std::optional<BooksExit> stop = take_books(command, world, held)) {
    return *stop;
  }
  if (const std::optional<BooksExit> stop =
          load_held_books(command, world, held)) {
    return *stop;
  }
  const Figures& figures = *held.figures;
  try {
    if (const std::string why = import_log_refusal(*held.storage);
        !why.empty()) {
      world.err.write(books_message(command.folder, why + "; nothing undone"));
      return BooksExit::kOutputFailed;
    }
    const std::optional<std::string> log = read_import_log(*held.storage);
    const std::optional<LoggedImport> last =
        log ? last_import_not_undone(*log) : std::nullopt;
    if (!last) {
      world.err.write(std::string(kPrefix) +
                      "no import to undo in IMPORT.LOG; nothing undone\n");
      return BooksExit::kProblems;
    }
    const ImportLogEntry& entry = last->entry;
    MasterFile master(*held.storage);
    master.read_to_write();
    const float stored_count = master.record().transaction_count;
    const int count = whole_count(stored_count);
    const std::string what = "the import of " + entry.csv_path + " at " +
                             entry.time + " (IMPORT.LOG line " +
                             std::to_string(last->line_number) + ")";
    std::vector<RecordNow> records;
    if (static_cast<float>(count) == stored_count &&
        count == entry.count_after &&
        count <= static_cast<int>(figures.transactions().size())) {
      for (int number = entry.count_before + 1; number <= entry.count_after;
           ++number) {
        const PostedTransaction& posted =
            figures.transactions()[static_cast<std::size_t>(number - 1)];
        records.push_back(
            RecordNow{encode_record(figures.stored(posted)), posted.cycle});
      }
    }
    const UndoFinding finding =
        find_undo(entry, static_cast<float>(count) == stored_count ? count : -1,
                  whole_count(master.record().current_cycle), records);
    switch (finding.kind) {
      case UndoFinding::Kind::kNeverStored:
        // Nothing of it is in the books: its line is marked undone, so that
        // the next undo takes the import before it.
        append_to_import_log(*held.storage, undo_log_line(last->line_number));
        world.out.write("Not in the books: " + what +
                        " never stored its count (or an undo of it was cut "
                        "short); marked undone, the books hold " +
                        std::to_string(count) + " transactions\n");
        return BooksExit::kDone;
      case UndoFinding::Kind::kStoredSince:
        // Fewer than it left: the journal was emptied by a year-end close
        // (or set back by a reopen) since, not added to.
        world.err.write(kPrefix + what + " left " +
                        std::to_string(entry.count_after) +
                        " transactions, the books now hold " +
                        without_blank_sign(stored_count) +
                        (stored_count < static_cast<float>(entry.count_after)
                             ? ": the year was closed or reopened since; "
                               "nothing undone\n"
                             : ": transactions were stored since; nothing "
                               "undone\n"));
        return BooksExit::kProblems;
      case UndoFinding::Kind::kClosedSince:
        world.err.write(kPrefix + what + ": cycle " +
                        std::to_string(finding.closed_cycle) +
                        " was closed since the import: reopen it first; "
                        "nothing undone\n");
        return BooksExit::kProblems;
      case UndoFinding::Kind::kChangedSince:
        world.err.write(kPrefix + what +
                        (finding.changed.size() == 1 ? ": transaction "
                                                     : ": transactions ") +
                        numbers_text(finding.changed) +
                        (finding.changed.size() == 1 ? " was" : " were") +
                        " changed since (a correction); nothing undone\n");
        return BooksExit::kProblems;
      case UndoFinding::Kind::kUndoable:
        break;
    }
    // The marks of the undone rows go with them, and those it put on rows
    // already on file; one reconciled since on a finished statement keeps
    // the import.
    const ReconciliationOnFile reconciliation =
        read_reconciliation(*held.storage, master.record().data_drive);
    std::vector<ReconcileMark> reconciled;
    const std::vector<ReconcileMark> marks =
        marks_of_transactions(reconciliation, entry.count_before + 1,
                              entry.count_after, entry.marked, reconciled);
    if (!reconciled.empty()) {
      world.err.write(kPrefix + what + ": transaction " +
                      std::to_string(reconciled.front().transaction) +
                      " was reconciled on statement " +
                      std::to_string(reconciled.front().statement) +
                      " of account " + reconciled.front().account +
                      " since; nothing undone\n");
      return BooksExit::kProblems;
    }
    ReconciliationFiles(*held.storage, master.record().data_drive)
        .remove_marks(marks);
    if (entry.count_after != entry.count_before) {
      master.write_count(MasterFile::kTransactionCount,
                         static_cast<float>(entry.count_before));
    }
    append_to_import_log(*held.storage, undo_log_line(last->line_number));
    world.out.write("Undone: " + what + "; the books hold " +
                    std::to_string(entry.count_before) + " transactions\n");
  } catch (const ErrorStop& stop) {
    write_stop(world, command, stop);
    return BooksExit::kOutputFailed;
  }
  return BooksExit::kDone;
}

}  // namespace

BooksExit run_import(const BooksCommand& command, BooksCommandWorld& world) {
  return command.undo ? undo_import(command, world)
                      : import_rows(command, world);
}

}  // namespace tallix
