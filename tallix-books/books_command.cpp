#include "tallix-books/books_command.hpp"

#include "common/machine/cp437.hpp"
#include "common/machine/error_stop.hpp"
#include "figures/book_check.hpp"
#include "figures/export/exports.hpp"
#include "figures/listing_lines.hpp"
#include "tallix-books/command_line.hpp"
#include "tallix-books/import_command.hpp"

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
  write_lines(sink, lines.heading);
  write_lines(sink, lines.body);
}

// The folder and the name of an output path.
struct OutputPlace {
  std::string folder;
  std::string name;
};

// The files of the books, which no output may take the place of.
bool names_a_file_of_the_books(std::string_view name) {
  constexpr std::string_view kBookFiles[] = {
      "TLACTPW.DAT", "TLACTPW.BAK", "TALLIX.DAT", "TALLIX.KEY",
      "BUDGET.DAT",  "YTDAMT.DAT",  "TLTRAN.DAT", "TLAJOR.DAT"};
  std::string upper(name);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  for (const std::string_view book_file : kBookFiles) {
    if (upper == book_file) return true;
  }
  return false;
}

OutputPlace output_place(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return OutputPlace{".", path};
  return OutputPlace{slash == 0 ? "/" : path.substr(0, slash),
                     path.substr(slash + 1)};
}

BooksExit run_export(const BooksCommand& command, const Figures& figures,
                     BooksCommandWorld& world) {
  if (command.output &&
      names_a_file_of_the_books(output_place(*command.output).name)) {
    world.err.write("tallix-books: -o " + *command.output +
                    ": that is the name of a file of the books; nothing "
                    "written\n");
    return BooksExit::kUsage;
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
  const ExportOptions options{command.currency, world.today};
  if (!command.output) {
    write_export(figures, command.format, options, world.out);
    return BooksExit::kDone;
  }
  StringSink whole;
  write_export(figures, command.format, options, whole);
  const OutputPlace place = output_place(*command.output);
  if (place.name.empty()) {
    world.err.write("tallix-books: -o " + *command.output +
                    ": names a folder, not a file\n");
    return BooksExit::kUsage;
  }
  try {
    const std::unique_ptr<Storage> storage = world.folder(place.folder);
    const std::string& text = whole.text();
    storage->replace(
        place.name,
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()),
                  text.size()));
  } catch (const ErrorStop& stop) {
    world.err.write("tallix-books: " + *command.output + ": " + stop.message() +
                    (stop.detail().empty() ? "" : " (" + stop.detail() + ")") +
                    "\n");
    return BooksExit::kOutputFailed;
  }
  return BooksExit::kDone;
}

BooksExit run_on_books(const BooksCommand& command, const Figures& figures,
                       BooksCommandWorld& world) {
  switch (command.kind) {
    case BooksCommand::Kind::kBalance: {
      const TrialBalance balance = figures.trial_balance_as_read(command.cycle);
      if (command.csv) {
        write_balance_csv(figures, balance, world.out);
      } else {
        Utf8Lines out(world.out);
        for_each_trial_balance_line(
            figures, balance, world.today,
            [&](ListingPart, std::string_view line) { out.add(line); });
      }
      return BooksExit::kDone;
    }
    case BooksCommand::Kind::kActivity: {
      const std::optional<int> account = figures.look_up(command.account);
      if (!account) {
        world.err.write("tallix-books: account " + command.account +
                        " is not on file\n");
        return BooksExit::kProblems;
      }
      const Activity activity = figures.activity(*account);
      if (command.csv) {
        write_activity_csv(figures, activity, world.out);
      } else {
        write_listing(world.out,
                      activity_lines(figures, activity, world.today));
      }
      return BooksExit::kDone;
    }
    case BooksCommand::Kind::kCheck: {
      const std::vector<std::string> problems = check_books(figures);
      write_lines(world.out, problems);
      return problems.empty() ? BooksExit::kDone : BooksExit::kProblems;
    }
    case BooksCommand::Kind::kExport:
      return run_export(command, figures, world);
    case BooksCommand::Kind::kHelp:
    case BooksCommand::Kind::kVersion:
    case BooksCommand::Kind::kImport:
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
        "Reads the books of a folder: balances, one account's activity, a "
        "check of the\nbooks, and exports for hledger, ledger, beancount and "
        "spreadsheets; import\nstores the rows of a bank's CSV file, read by "
        "hledger-style rules, and is the\none command that writes the books. "
        "Output is UTF-8.\n\n");
    world.out.write(kBooksUsage);
    world.out.write(
        "\nExit status: 0 done; 1 the check found problems, no such "
        "account, or an\nimport that cannot be undone; 2 a usage error; 65 "
        "an export refused (see\n--skip-bad), or rows or rules of an import "
        "at fault; 66 no books to read, or a\nCSV or rules file that cannot "
        "be read; 74 the output could not be written;\n75 the books are in "
        "use by another program.\n");
    return BooksExit::kDone;
  }
  if (command.kind == BooksCommand::Kind::kVersion) {
    world.out.write(kVersion);
    return BooksExit::kDone;
  }
  if (command.kind == BooksCommand::Kind::kImport) {
    return run_import(command, world);
  }
  std::unique_ptr<Storage> storage;
  LoadResult loaded;
  try {
    storage = world.folder(command.folder);
    loaded = load_books(*storage);
  } catch (const ErrorStop& stop) {
    loaded.unreadable =
        BooksUnreadable{Unreadable::kFileError, command.folder, stop.message()};
  }
  if (!loaded.books) {
    const std::string prefix =
        command.folder == "." ? std::string() : command.folder + "/";
    world.err.write("tallix-books: " + prefix +
                    cp437_to_utf8(loaded.unreadable->message) + "\n");
    return BooksExit::kUnreadable;
  }
  // The balance counts each transaction as it reads it, and keeps none.
  const Figures figures(std::move(*loaded.books),
                        command.kind == BooksCommand::Kind::kBalance
                            ? JournalKept::kNone
                            : JournalKept::kPosted);
  return run_on_books(command, figures, world);
}

}  // namespace tallix
