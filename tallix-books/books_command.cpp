#include "tallix-books/books_command.hpp"

#include "books/audit_trail.hpp"
#include "books/reconciliation_files.hpp"
#include "books/year_end.hpp"
#include "books/year_end_standing.hpp"
#include "common/machine/cp437.hpp"
#include "common/machine/error_stop.hpp"
#include "common/machine/number_text.hpp"
#include "common/records/field_text.hpp"
#include "common/records/storage.hpp"
#include "figures/balance_sheet_lines.hpp"
#include "figures/budget_report_lines.hpp"
#include "figures/check_lines.hpp"
#include "figures/cycle_activity.hpp"
#include "figures/export/exports.hpp"
#include "figures/export/statement_csv.hpp"
#include "figures/income_statement_lines.hpp"
#include "figures/listing_lines.hpp"
#include "figures/twelve_months_lines.hpp"
#include "tallix-books/audited_books.hpp"
#include "tallix-books/command_line.hpp"
#include "tallix-books/compare_command.hpp"
#include "tallix-books/history_command.hpp"
#include "tallix-books/import_command.hpp"
#include "tallix-books/output_file.hpp"
#include "tallix-books/pack_command.hpp"
#include "tallix-books/reconciliation_command.hpp"

namespace tallix {

namespace {

constexpr const char* kVersion = "tallix-books 1.0\n";

// Lines of code page 437 sent on in UTF-8, each ended by a line end, in
// large writes.
class Utf8Lines {
 public:
  explicit Utf8Lines(TextSink& sink) : sink_(sink) { text_.reserve(kChunk); }
  ~Utf8Lines() { sink_.write(text_); }
  Utf8Lines(const Utf8Lines&) = delete;
  Utf8Lines& operator=(const Utf8Lines&) = delete;

  void add(std::string_view line) {
    append_cp437_as_utf8(text_, line);
    text_ += '\n';
    if (text_.size() >= kChunk) {
      sink_.write(text_);
      text_.clear();
    }
  }

 private:
  static constexpr std::size_t kChunk = 64 * 1024;
  TextSink& sink_;
  std::string text_;
};

void write_lines(TextSink& sink, const std::vector<std::string>& lines) {
  Utf8Lines out(sink);
  for (const std::string& line : lines) out.add(line);
}

void write_listing(TextSink& sink, const ListingLines& lines) {
  Utf8Lines out(sink);
  for (const std::string& line : lines.heading) out.add(line);
  // The groups as they stand: a copy of every line laid end to end would
  // cost the memory of the listing twice.
  for (const LineGroup& group : lines.groups) {
    for (const std::string& line : group) out.add(line);
  }
}

// Only the check (which names a budget that is no plain decimal), the
// budget report and the budget export read the budgets.
BudgetReading budget_reading(const BooksCommand& command) {
  switch (command.kind) {
    case BooksCommand::Kind::kBalance:
    case BooksCommand::Kind::kActivity:
    case BooksCommand::Kind::kReconciliation:
    case BooksCommand::Kind::kIncome:
    case BooksCommand::Kind::kBalanceSheet:
      return BudgetReading::kLeaveUnread;
    case BooksCommand::Kind::kExport:
      return command.budget ? BudgetReading::kRead
                            : BudgetReading::kLeaveUnread;
    default:
      return BudgetReading::kRead;
  }
}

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
  if (!left_out.empty() && !command.skip_bad) {
    world.err.write(
        "tallix-books: " + std::to_string(left_out.size()) +
        " transaction(s) cannot be exported faithfully; nothing written "
        "(--skip-bad leaves them out)\n");
    return BooksExit::kRefused;
  }
  const PostingStatuses statuses(
      figures, read_reconciliation(books, figures.books().master.data_drive));
  const ExportOptions options{command.currency, world.today, command.budget,
                              &statuses};
  if (!command.output) {
    write_export(figures, command.format, options, world.out);
    return BooksExit::kDone;
  }
  StringSink whole;
  write_export(figures, command.format, options, whole);
  return write_output_file(*command.output, whole.text(), world);
}

std::string trimmed_number_text(float value) {
  return std::string(trimmed_field(number_text(value)));
}

// The cycle of a statement of one cycle: the one given, else the current
// cycle of the books; none (told on the error stream) when that is not one
// of 1 to 12.
std::optional<int> statement_cycle(const BooksCommand& command,
                                   const Figures& figures,
                                   BooksCommandWorld& world) {
  if (command.cycle) return command.cycle;
  const float current = figures.books().master.current_cycle;
  for (int cycle = 1; cycle <= 12; ++cycle) {
    if (current == static_cast<float>(cycle)) return cycle;
  }
  world.err.write("tallix-books: the current cycle " +
                  cp437_to_utf8(trimmed_number_text(current)) +
                  " is not one of 1 to 12: give --cycle\n");
  return std::nullopt;
}

BooksExit run_statement(const BooksCommand& command, const Figures& figures,
                        Storage& books, BooksCommandWorld& world) {
  if (command.kind == BooksCommand::Kind::kBalanceSheet && command.compare) {
    return run_comparison(command, figures, command.cycle.value_or(0), books,
                          world);
  }
  if (command.kind == BooksCommand::Kind::kBalanceSheet) {
    const BalanceSheet sheet = balance_sheet(
        figures, figures.trial_balance_as_read(command.cycle.value_or(0)));
    if (command.csv) {
      write_balance_sheet_csv(figures, sheet, world.out);
    } else {
      write_listing(world.out,
                    balance_sheet_lines(figures, sheet, world.today));
    }
    return BooksExit::kDone;
  }
  if (command.months) {
    // As of --cycle N, the cycles after it are empty.
    const TwelveMonths months =
        twelve_months(figures, command.cycle.value_or(12));
    if (command.csv) {
      write_twelve_months_csv(figures, months, world.out);
    } else {
      Utf8Lines out(world.out);
      for_each_twelve_months_line(
          figures, months, world.today,
          [&](ListingPart, std::string_view line) { out.add(line); });
    }
    return BooksExit::kDone;
  }
  const std::optional<int> cycle = statement_cycle(command, figures, world);
  if (!cycle) return BooksExit::kUsage;
  if (command.compare) {
    return run_comparison(command, figures, *cycle, books, world);
  }
  if (command.kind == BooksCommand::Kind::kIncome) {
    const IncomeStatement statement = income_statement(figures, *cycle);
    if (command.csv) {
      write_income_statement_csv(figures, statement, world.out);
    } else {
      write_listing(world.out,
                    income_statement_lines(figures, statement, world.today));
    }
    return BooksExit::kDone;
  }
  const BudgetReport report = budget_report(figures, *cycle);
  if (command.csv) {
    write_budget_report_csv(figures, report, world.out);
    return BooksExit::kDone;
  }
  write_listing(world.out, budget_report_lines(figures, report, world.today));
  return BooksExit::kDone;
}

// Why the folder of the books cannot be read, in plain words; empty when
// nothing is wrong with the folder itself.
std::string folder_problem(const std::string& folder,
                           BooksCommandWorld& world) {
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
  const std::string prefix = folder == "." ? std::string() : folder + "/";
  return prefix + cp437_to_utf8(why.message);
}

// The check's lines, each ended by a line end: exit 1 when one is a
// problem.
BooksExit write_check(const CheckLines& check, BooksCommandWorld& world) {
  write_lines(world.out, check.lines);
  return check.problems ? BooksExit::kProblems : BooksExit::kDone;
}

// `audit`: what the check says of the audit log, read before the books so
// that the two are never in memory together.
BooksExit run_on_books(const BooksCommand& command, const Figures& figures,
                       Storage& books, const std::vector<AuditFinding>& audit,
                       BooksCommandWorld& world) {
  switch (command.kind) {
    case BooksCommand::Kind::kIncome:
    case BooksCommand::Kind::kBalanceSheet:
    case BooksCommand::Kind::kBudget:
      return run_statement(command, figures, books, world);
    case BooksCommand::Kind::kBalance: {
      const TrialBalance balance =
          figures.trial_balance_as_read(command.cycle.value_or(0));
      if (command.csv) {
        write_balance_csv(figures, balance, world.out);
      } else {
        Utf8Lines out(world.out);
        for_each_trial_balance_line(
            figures, balance, world.today, FigureRoom::kWhole,
            [&](ListingPart, std::string_view line) { out.add(line); });
      }
      return BooksExit::kDone;
    }
    case BooksCommand::Kind::kActivity: {
      const std::optional<ChartLine> account = figures.look_up(command.account);
      if (!account) {
        world.err.write("tallix-books: account " + command.account +
                        " is not on file\n");
        return BooksExit::kProblems;
      }
      const Activity activity =
          cycle_activity(figures, *account, command.cycle.value_or(0));
      if (command.csv) {
        write_activity_csv(figures, activity, world.out);
      } else {
        write_listing(world.out, activity_lines(figures, activity, world.today,
                                                FigureRoom::kWhole));
      }
      return BooksExit::kDone;
    }
    case BooksCommand::Kind::kCheck: {
      const CheckLines check = check_lines(books, figures, audit);
      if (!still_the_books_read(books, figures.books())) {
        world.err.write("** Year-end close unfinished: run Periods **\n");
        return BooksExit::kUnfinished;
      }
      return write_check(check, world);
    }
    case BooksCommand::Kind::kExport:
      return run_export(command, figures, books, world);
    case BooksCommand::Kind::kReconciliation:
      return run_reconciliation(command.account, command.csv, figures, books,
                                world);
    case BooksCommand::Kind::kPack: {
      const std::optional<int> cycle = statement_cycle(command, figures, world);
      if (!cycle) return BooksExit::kUsage;
      return run_pack(*command.output, *cycle, figures, books, world);
    }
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
  if (const std::string problem = folder_problem(command.folder, world);
      !problem.empty()) {
    world.err.write("tallix-books: " + problem + "\n");
    return BooksExit::kUnreadable;
  }
  if (command.kind == BooksCommand::Kind::kImport) {
    return run_import(command, world);
  }
  if (command.kind == BooksCommand::Kind::kHistory) {
    return run_history(command, world);
  }
  std::unique_ptr<Storage> storage;
  std::vector<AuditFinding> audit;
  LoadResult loaded;
  // A year-end close rewrites the books in several steps: books read while
  // one stands or runs may be a mixture, and are never shown.
  std::vector<std::string> strange;
  try {
    storage = world.folder(command.folder);
    if (command.kind == BooksCommand::Kind::kCheck) {
      audit = verify_audit_log(*storage, audit_digest);
    }
    loaded = load_books(*storage, budget_reading(command));
    if (command.kind == BooksCommand::Kind::kCheck && !loaded.books) {
      strange = strange_beside_the_books(*storage);
    }
  } catch (const ErrorStop& stop) {
    loaded.unreadable =
        BooksUnreadable{Unreadable::kFileError, command.folder, stop.message()};
  }
  if (!loaded.books &&
      loaded.unreadable->reason == Unreadable::kYearEndUnderWay) {
    world.err.write(loaded.unreadable->message + "\n");
    return BooksExit::kUnfinished;
  }
  // Books that cannot be read as a whole, where the check can say why: the
  // check names every fault, and finds problems.
  if (!loaded.books && command.kind == BooksCommand::Kind::kCheck &&
      (!loaded.unreadable->check_lines.empty() || !strange.empty())) {
    CheckLines check{strange, true};
    check.lines.insert(check.lines.end(),
                       loaded.unreadable->check_lines.begin(),
                       loaded.unreadable->check_lines.end());
    add_audit_lines(check, audit);
    return write_check(check, world);
  }
  if (!loaded.books) {
    world.err.write("tallix-books: " +
                    unreadable_line(command.folder, *loaded.unreadable) + "\n");
    return BooksExit::kUnreadable;
  }
  // The balance and the statements count each transaction as they read it,
  // and keep none.
  const bool as_read = command.kind == BooksCommand::Kind::kBalance ||
                       command.kind == BooksCommand::Kind::kIncome ||
                       command.kind == BooksCommand::Kind::kBalanceSheet ||
                       command.kind == BooksCommand::Kind::kBudget ||
                       command.kind == BooksCommand::Kind::kPack;
  const Figures figures(std::move(*loaded.books),
                        as_read ? JournalKept::kNone : JournalKept::kPosted);
  return run_on_books(command, figures, *storage, audit, world);
}

}  // namespace tallix
