/*
 * Turns the words of a command line into one BooksCommand or one usage message, without opening
 * any books. A single Words cursor moves left to right: an optional -C, the command's name with
 * the operands that must follow it, then options in free order. Rules that tie several options
 * together wait until every word has been read. The first fault ends the reading with a message
 * and no command. The helpers check only the form of a number, not whether such an account or
 * transaction exists.
 */
#include "tallix-books/command_line.hpp"

#include <charconv>

#include "books/cycle.hpp"

namespace tallix {

// Nothing ties this text to the parser below: an option added there has to be added here by hand.
const char* const kBooksUsage =
    "usage: tallix-books [-C DIR] balance [--cycle N] [--csv]\n"
    "       tallix-books [-C DIR] income [--cycle N] [--compare [--ytd]] "
    "[--csv]\n"
    "       tallix-books [-C DIR] income --months [--cycle N] [--csv]\n"
    "       tallix-books [-C DIR] balance-sheet [--cycle N] [--compare] "
    "[--csv]\n"
    "       tallix-books [-C DIR] budget [--cycle N] [--csv]\n"
    "       tallix-books [-C DIR] activity NUMBER [--cycle N] [--csv]\n"
    "       tallix-books [-C DIR] reconciliation NUMBER [--csv]\n"
    "       tallix-books [-C DIR] check\n"
    "       tallix-books [-C DIR] history N [--csv]\n"
    "       tallix-books [-C DIR] history --account NUMBER [--csv]\n"
    "       tallix-books [-C DIR] export FORMAT [-o FILE] [--skip-bad] "
    "[--currency CODE]\n"
    "       tallix-books [-C DIR] export hledger --budget [-o FILE] "
    "[--skip-bad]\n"
    "       tallix-books [-C DIR] import FILE.csv --rules RULES [--dry-run] "
    "[--cycle N]\n"
    "                    [--year YYYY]\n"
    "       tallix-books [-C DIR] import --undo\n"
    "       tallix-books [-C DIR] pack [--cycle N] -o FILE.html\n"
    "       tallix-books --help | --version\n"
    "FORMAT is hledger, ledger, beancount, csv (the journal) or csv-chart.\n";

namespace {

// An empty `command` is what marks a failure. The messages passed in here carry no program name
// and no line end.
ParsedCommand usage_error(std::string error) {
  return ParsedCommand{std::nullopt, std::move(error)};
}

// Reads the words one by one; an option's value is the next word, or what
// follows "=" in the same word.
class Words {
 public:
  // Keeps a reference, not a copy, so the list must outlive this object.
  explicit Words(const std::vector<std::string>& words) : words_(words) {}
  bool done() const { return next_ >= words_.size(); }
  // Neither this nor take() checks for the end: ask done() first, since reading past the last word
  // is undefined.
  const std::string& peek() const { return words_[next_]; }
  std::string take() { return words_[next_++]; }

  // The value of option `name` when the next word is that option.
  std::optional<std::optional<std::string>> option(std::string_view name) {
    // An empty outer optional means the next word is not this option and nothing was taken; an
    // empty inner one means the option was the last word and has no value. "--cycle 3" and
    // "--cycle=3" both give "3", while "--cycle=" gives an empty string.
    if (done()) return std::nullopt;
    const std::string& word = peek();
    if (word == name) {
      ++next_;
      // The inner type must be spelled out: std::nullopt here would empty the outer optional and
      // read as "not this option", though the word is already consumed.
      if (done()) return std::optional<std::string>{};
      // The next word is the value whatever it looks like: "-o --skip-bad" names a file
      // "--skip-bad".
      return std::optional<std::string>{take()};
    }
    // The "=" must stand right after the name, so "--cycles" is not read as "--cycle".
    if (word.size() > name.size() && word.compare(0, name.size(), name) == 0 &&
        word[name.size()] == '=') {
      ++next_;
      return std::optional<std::string>{word.substr(name.size() + 1)};
    }
    return std::nullopt;
  }

 private:
  const std::vector<std::string>& words_;
  std::size_t next_ = 0;
};

// A transaction's number: a whole number from 1 to 9999, digits alone.
std::optional<int> transaction_number(const std::string& text) {
  int value = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that is no digit, so `end` must also reach the end of
  // the text: "12x" yields 12 but is refused. A number too large for an int comes back as an
  // error. Leading zeros pass: "0012" is 12.
  if (error != std::errc() || end != text.data() + text.size() ||
      text.empty() || text[0] == '-' || text[0] == '+') {
    return std::nullopt;
  }
  if (value < 1 || value > 9999) return std::nullopt;
  return value;
}

// A year as the books' dates hold it: four digits, from 1400 on.
std::optional<int> year_number(const std::string& text) {
  int value = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value);
  // Length and lower bound together also shut out signs and padding: "-200" has four characters
  // but is negative, and "0999" falls below 1400.
  if (error != std::errc() || end != text.data() + text.size() ||
      text.size() != 4 || value < 1400) {
    return std::nullopt;
  }
  return value;
}

// An account number as a script gives it: one to four digits, blanks
// around allowed. Anything else ("110x", "1e2", "-5") is refused, not read
// as the look-up of the screens would read it.
bool account_number_word(std::string_view word) {
  // For " 110 " first is 1 and last is 3, which leaves "110". Only blanks at the ends are dropped,
  // so "1 10" fails the digit test, and so does a tab.
  const std::size_t first = word.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  const std::size_t last = word.find_last_not_of(' ');
  const std::string_view digits = word.substr(first, last - first + 1);
  return !digits.empty() && digits.size() <= 4 &&
         digits.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

ParsedCommand parse_books_command(const std::vector<std::string>& list) {
  Words words(list);
  BooksCommand command;
  // -C is looked for once, before the command's name; the option loop below does not know it. "-C"
  // as the last word and "-C=" are both refused.
  if (const auto folder = words.option("-C")) {
    if (!*folder || (*folder)->empty()) {
      return usage_error("-C needs a folder");
    }
    command.folder = **folder;
  }
  if (words.done()) return usage_error("no command");
  const std::string name = words.take();
  if (name == "--help" || name == "-h") {
    // Help and version still pass through the option loop, so "--help --csv" is a usage error.
    command.kind = BooksCommand::Kind::kHelp;
  } else if (name == "--version") {
    command.kind = BooksCommand::Kind::kVersion;
  } else if (name == "balance") {
    command.kind = BooksCommand::Kind::kBalance;
  } else if (name == "income") {
    command.kind = BooksCommand::Kind::kIncome;
  } else if (name == "balance-sheet") {
    command.kind = BooksCommand::Kind::kBalanceSheet;
  } else if (name == "budget") {
    command.kind = BooksCommand::Kind::kBudget;
  } else if (name == "activity") {
    command.kind = BooksCommand::Kind::kActivity;
    // Only a word starting with two dashes counts as a missing number; "-5" goes on to the digit
    // check and is quoted in its message.
    if (words.done() || (words.peek().size() > 1 && words.peek()[0] == '-' &&
                         words.peek()[1] == '-')) {
      return usage_error("activity needs an account number");
    }
    // Stored as typed: blanks that the check below allows around the digits stay in `account`.
    command.account = words.take();
    if (!account_number_word(command.account)) {
      return usage_error(
          "activity needs an account number of one to four "
          "digits, not \"" +
          command.account + "\"");
    }
  } else if (name == "reconciliation") {
    command.kind = BooksCommand::Kind::kReconciliation;
    if (words.done() || words.peek().starts_with("--")) {
      return usage_error("reconciliation needs an account number");
    }
    command.account = words.take();
    if (!account_number_word(command.account)) {
      return usage_error(
          "reconciliation needs an account number of one to four digits, "
          "not \"" +
          command.account + "\"");
    }
  } else if (name == "check") {
    command.kind = BooksCommand::Kind::kCheck;
  } else if (name == "history") {
    command.kind = BooksCommand::Kind::kHistory;
    if (const auto account = words.option("--account")) {
      if (!*account || !account_number_word(**account)) {
        return usage_error(
            "history --account needs an account number of one to four "
            "digits");
      }
      command.account = **account;
    } else {
      // done() must be asked before take(). A missing number and a bad one such as "0" share one
      // message.
      const std::optional<int> number =
          words.done() ? std::nullopt : transaction_number(words.take());
      if (!number) {
        return usage_error(
            "history needs a transaction number from 1 to 9999, or "
            "--account NUMBER");
      }
      command.transaction = *number;
    }
  } else if (name == "export") {
    command.kind = BooksCommand::Kind::kExport;
    if (words.done()) return usage_error("export needs a format");
    // The format must follow at once: in "export -o x csv" it is "-o" that is looked up as a
    // format.
    const std::string format = words.take();
    const std::optional<ExportFormat> named = export_format_named(format);
    if (!named) return usage_error("unknown format \"" + format + "\"");
    command.format = *named;
  } else if (name == "pack") {
    command.kind = BooksCommand::Kind::kPack;
  } else if (name == "import") {
    command.kind = BooksCommand::Kind::kImport;
    // Undo returns from here, past the option loop and the closing demand for --rules, which it
    // would fail.
    if (!words.done() && words.peek() == "--undo") {
      words.take();
      command.undo = true;
      if (!words.done()) {
        return usage_error("import --undo takes nothing more");
      }
      return ParsedCommand{command, {}};
    }
    if (words.done() || words.peek().starts_with("--")) {
      return usage_error("import needs a CSV file");
    }
    command.csv_file = words.take();
  } else {
    return usage_error("unknown command \"" + name + "\"");
  }

  // Stated by exclusion: a new Kind counts as a listing, and so accepts --cycle and --csv, unless
  // it is ruled out here or below.
  const bool listing = command.kind != BooksCommand::Kind::kCheck &&
                       command.kind != BooksCommand::Kind::kHistory &&
                       command.kind != BooksCommand::Kind::kExport &&
                       command.kind != BooksCommand::Kind::kImport &&
                       command.kind != BooksCommand::Kind::kHelp &&
                       command.kind != BooksCommand::Kind::kVersion;
  // The income statement, the budget report and the pack are of one cycle.
  const bool one_cycle = command.kind == BooksCommand::Kind::kIncome ||
                         command.kind == BooksCommand::Kind::kBudget ||
                         command.kind == BooksCommand::Kind::kPack;
  // The reconciliation is of every statement: it takes no cycle.
  const bool takes_cycle =
      listing && command.kind != BooksCommand::Kind::kReconciliation;
  // A branch that knows the next word consumes it and continues or returns an error; a word no
  // branch takes reaches the error at the foot, so the loop cannot stall. A repeated option is
  // allowed and the last value wins: "--cycle 2 --cycle 5" gives 5.
  while (!words.done()) {
    if (takes_cycle) {
      if (const auto cycle = words.option("--cycle")) {
        const std::optional<int> value =
            *cycle ? typed_cycle_number(**cycle) : std::nullopt;
        // Zero is refused only for the one-cycle commands. For balance and activity it passes, and
        // means the same as no --cycle, which they read as 0.
        if (one_cycle && (!value || *value == 0)) {
          return usage_error("--cycle needs a number from 1 to 12");
        }
        if (!value) return usage_error("--cycle needs a number from 0 to 12");
        command.cycle = *value;
        continue;
      }
    }
    if (command.kind == BooksCommand::Kind::kImport) {
      if (const auto rules = words.option("--rules")) {
        if (!*rules || (*rules)->empty()) {
          return usage_error("--rules needs a rules file");
        }
        command.rules_file = **rules;
        continue;
      }
      if (words.peek() == "--dry-run") {
        words.take();
        command.dry_run = true;
        continue;
      }
      // The import is no listing, so takes_cycle is false and the branch above does not see its
      // --cycle.
      if (const auto cycle = words.option("--cycle")) {
        const std::optional<int> value =
            *cycle ? typed_cycle_number(**cycle) : std::nullopt;
        if (!value || *value == 0) {
          return usage_error("--cycle needs a number from 1 to 12");
        }
        command.cycle = *value;
        continue;
      }
      if (const auto year = words.option("--year")) {
        const std::optional<int> value =
            *year ? year_number(**year) : std::nullopt;
        if (!value) {
          return usage_error("--year needs a year of four digits, 1400 on");
        }
        command.year = *value;
        continue;
      }
    }
    const bool comparable = command.kind == BooksCommand::Kind::kIncome ||
                            command.kind == BooksCommand::Kind::kBalanceSheet;
    if (comparable && words.peek() == "--compare") {
      words.take();
      command.compare = true;
      continue;
    }
    // Accepted even before --compare has been seen, so "income --ytd --compare" works; the tie
    // between the two is checked after the loop.
    if (command.kind == BooksCommand::Kind::kIncome &&
        words.peek() == "--ytd") {
      words.take();
      command.year_to_date = true;
      continue;
    }
    if (command.kind == BooksCommand::Kind::kIncome &&
        words.peek() == "--months") {
      words.take();
      command.months = true;
      continue;
    }
    if (command.kind == BooksCommand::Kind::kPack) {
      if (const auto output = words.option("-o")) {
        if (!*output || (*output)->empty()) {
          return usage_error("-o needs a file");
        }
        command.output = **output;
        continue;
      }
    }
    // The pack is a listing that takes no --csv, and the history takes --csv without being a
    // listing, hence both exceptions.
    if (((listing && command.kind != BooksCommand::Kind::kPack) ||
         command.kind == BooksCommand::Kind::kHistory) &&
        words.peek() == "--csv") {
      words.take();
      command.csv = true;
      continue;
    }
    if (command.kind == BooksCommand::Kind::kExport) {
      if (const auto output = words.option("-o")) {
        if (!*output || (*output)->empty()) {
          return usage_error("-o needs a file");
        }
        command.output = **output;
        continue;
      }
      // The format was read before the loop, so this can be judged at once, wherever --budget
      // stands among the options.
      if (words.peek() == "--budget") {
        if (command.format != ExportFormat::kHledger) {
          return usage_error("--budget is for the hledger journal only");
        }
        words.take();
        command.budget = true;
        continue;
      }
      if (words.peek() == "--skip-bad") {
        words.take();
        command.skip_bad = true;
        continue;
      }
      if (const auto currency = words.option("--currency")) {
        if (!*currency || !valid_currency(**currency)) {
          return usage_error(
              "--currency needs a code such as EUR (capitals, digits and "
              "' . _ -, 2 to 24 characters)");
        }
        command.currency = **currency;
        continue;
      }
    }
    // The unmatched word is still the next one, because option() moves on only when it matches.
    // Flags are compared whole, so "--csv=yes" ends here too.
    return usage_error("unknown option \"" + words.peek() + "\"");
  }
  // These checks need the whole line, since options come in any order. "income --months --ytd"
  // passes this one and is refused by the --ytd rule, for want of --compare.
  if (command.months && command.compare) {
    return usage_error("income --months takes no --compare");
  }
  if (command.kind == BooksCommand::Kind::kPack && !command.output) {
    return usage_error("pack needs -o FILE.html");
  }
  if (command.year_to_date && !command.compare) {
    return usage_error("--ytd is for income --compare");
  }
  // --undo has already returned, so each import that gets here reads a CSV file and needs rules, a
  // dry run included.
  if (command.kind == BooksCommand::Kind::kImport &&
      command.rules_file.empty()) {
    return usage_error("import needs --rules RULES");
  }
  return ParsedCommand{command, {}};
}

}  // namespace tallix
