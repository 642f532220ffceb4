// The exports read back by the accounting tools themselves: each tool's
// strict check is clean, its balances are ours to the last place, and the
// descriptions come back as typed.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/files/posix_storage.hpp"
#include "common/machine/cp437.hpp"
#include "e2e/tool_output.hpp"
#include "figures/export/exports.hpp"
#include "figures/export/names.hpp"
#include "support/colliding_charts.hpp"
#include "support/figures_books.hpp"
#include "tallix-books/books_command.hpp"

namespace tallix::testing {
namespace {

// Exports go through run_books_command inside the test process, while the accounting tools run as
// shell commands over the files it leaves in a temporary folder. The expected side never comes
// from those files: the same books are loaded again through a MemoryStorage, and Figures gives
// names, balances and descriptions from there. Both sides are reduced to maps from name or number
// to text, so a missing, extra or renamed account fails as surely as a wrong figure. ExportTools
// does this with one set of rich books, CollidingCharts with many small charts whose account names
// would clash.
bool have(const char* tool) {
  return run_tool(std::string("command -v ") + tool + " >/dev/null").status ==
         0;
}

// Single quotes keep the shell from splitting the path or expanding anything in it. The path
// itself must hold no single quote, since that would end the quoting early.
std::string quoted(const std::filesystem::path& path) {
  return "'" + path.string() + "'";
}

std::string text_of(const std::filesystem::path& path) {
  const std::vector<std::uint8_t> bytes = file_bytes(path);
  return std::string(bytes.begin(), bytes.end());
}

// The values are the texts a user would type, so bad ones such as "1,250.00" or "hello" pass
// through unchanged. The shared default date gives most transactions the same day, which is what
// makes the checks of number order within a date mean something.
TransactionValues entry(std::string description, std::string amount,
                        std::string plus, std::string minus,
                        std::string date = "03-01-1986") {
  TransactionValues t;
  t.description = std::move(description);
  t.amount = std::move(amount);
  t.plus_account = std::move(plus);
  t.minus_account = std::move(minus);
  t.date = std::move(date);
  return t;
}

// Books of every kind: all four types and a number of none, a title account
// with minus-side amounts, a deleted account in use, a number given twice
// (and one beyond the range given twice), names and descriptions with ";",
// ":", quotes, double blanks, no-break blanks, a backslash and code page 437
// letters, openings of every type (one no plain decimal), negative and
// many-place amounts, and one transaction with no date.
FiguresBooks rich_books() {
  FiguresBooks books;
  // The escapes are code page 437 bytes: \x82 is é and \x81 is ü.
  books.company = "Caf\x82 M\x81ller; & \"Co\"";
  // The order matters: the tests expect names that carry the record number, counted from 1, so the
  // second "101" is record 9 and the second "9E99" record 12. A new account belongs at the end.
  // The "Petty cash" literal is split because the c of "cash" is a hex digit and would be read as
  // part of the \xff escape.
  books.accounts = {
      {"101", "Cash: main;  box", "100.5", ""},
      {"0201", "Caf\x82 \"Ni\xa4o\"", "-20", ""},
      {"150", "Old desk", "", "D"},
      {"100", "Current assets", "", "T"},
      {"1001", "Loan\\bank", "1,000", ""},
      {"2001", "Sales  north", "-0.5", ""},
      {"3001", "Rent", "12.345", ""},
      {"4500", "Suspense", "3", ""},
      {"101", "Cash second", "7", ""},
      // No-break blanks (code 255), which hledger takes as blanks.
      {"102",
       "Petty\xff\xff"
       "cash\xff",
       "4", ""},
      // A number beyond the range given twice, with the same name.
      {"9E99", "Lost", "1", ""},
      {"9E99", "Lost", "2", ""},
  };
  // Transactions are numbered from 1 by position. The tests rely on number 7 being the one with no
  // date and on number 4, dated March 7, standing among those of March 1.
  books.journal = {
      entry("Sale; \"big\"  one", "1250", "101", "2001"),
      entry("Caf\x82: refund \\ x", "-15.75", "3001", "0201"),
      entry("To the title", "0.125", "101", "100"),
      entry("Old desk sold", "40", "101", "150", "3/7/1986"),
      entry("Loan paid", "99.999", "1001", "101"),
      entry("Odd amount", "1,250.00", "4500", "2001"),
      entry("No date", "5", "101", "2001", "hello"),
      entry("  leading blanks", "2", "3001", "101", "12-31-1986"),
      entry("Paid  ;late", "3", "3001", "101", "12-31-1986"),
  };
  // The index counts from 0, so these two lines set the cycle of transactions 2 and 8.
  books.journal[1].cycle = " 4";
  books.journal[7].cycle = " 12";
  return books;
}

// Holds the same books in two forms: written to folder_ for the command to export, and loaded into
// figures_ and balance_ for the expected values.
class ExportTools : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"hledger", "ledger", "bean-check", "bean-query"}) {
      // A missing tool fails the test instead of skipping it, and the fatal failure in SetUp keeps
      // the test body from running.
      ASSERT_TRUE(have(tool))
          << tool << " is missing: tools/ensure-deps --tests";
    }
    // The command reads the books from this folder; the figures below come from a separate copy in
    // memory, so the export cannot disturb what it is compared with.
    books_.write_into(folder_.path());
    MemoryStorage storage;
    books_.put_into(storage);
    LoadResult loaded = load_books(storage);
    // Must come before the dereference in the next step, as a failed load leaves no books to move
    // from.
    ASSERT_TRUE(loaded.books);
    figures_.emplace(std::move(*loaded.books));
    // The comparisons write zero as "0.000", in figure_of and in the filters, so they hold only
    // while the books work with three places. Values such as 12.345 and 99.999 bring that about.
    ASSERT_EQ(figures_->places(), 3);
    balance_ = figures_->trial_balance(0, true);
  }

  // Exports through tallix-books, as a script would.
  std::filesystem::path exported(const std::string& format,
                                 const std::string& file,
                                 const std::string& currency = "") {
    // Both streams are caught in memory so that the error text can be compared word for word.
    StringSink out;
    StringSink err;
    // File names given to the command are taken relative to the temporary folder, and the date is
    // fixed so that the result does not depend on the day of the run.
    BooksCommandWorld world{
        [this](const std::string& name) -> std::unique_ptr<Storage> {
          return std::make_unique<PosixStorage>(
              (folder_.path() / name).string());
        },
        out, err, CalendarDate{2026, 12, 22}};
    // With --skip-bad the undated transaction 7 is left out and the command still ends with kDone.
    std::vector<std::string> words = {"export", format, "--skip-bad", "-o",
                                      file};
    // An empty currency leaves the option out altogether, so the command's own default applies;
    // figure_of expects that to show as "$" or "USD".
    if (!currency.empty()) {
      words.push_back("--currency");
      words.push_back(currency);
    }
    // EXPECT rather than ASSERT, because the fatal macros can only be used in functions that
    // return void.
    EXPECT_EQ(run_books_command(words, world), BooksExit::kDone);
    // Comparing the whole text also proves that nothing else was reported, such as a second
    // transaction left out.
    EXPECT_EQ(err.text(),
              "tallix-books: left out: Transaction 7: date \"hello\" is not a "
              "date\n");
    return folder_ / file;
  }

  // Our closing balance of every account the exports name, in the books'
  // places; "0.000" ones included.
  std::map<std::string, std::string> our_balances(NameStyle style) const {
    std::map<std::string, std::string> balances;
    // The list is indexed by account position, not by account number, because numbers may occur
    // twice in the books.
    const std::vector<std::string> names =
        export_account_names(*figures_, style);
    for (const BalanceLine& line : balance_.accounts) {
      balances[names[static_cast<std::size_t>(*line.account)]] =
          figures_->money(line.closing);
    }
    // The opening equity is kept beside the account lines and not among them, so it is added by
    // hand; the tools list it as one more account.
    balances[std::string(opening_equity_name(style))] =
        figures_->money(balance_.opening_equity.closing);
    return balances;
  }

  // The descriptions of the exported transactions by number, as typed.
  // hledger ends a description at any ";", ledger at one behind two blanks.
  enum class Reader { kHledger, kLedger, kBeancount };
  // Works out what a tool should give back by applying that tool's own comment rule to the stored
  // text, with a comma standing where a ";" would have cut the description short.
  std::map<std::string, std::string> our_descriptions(Reader reader) const {
    std::map<std::string, std::string> descriptions;
    for (const PostedTransaction& t : figures_->transactions()) {
      // Drops transaction 7, which the exports leave out too.
      if (!t.exportable()) continue;
      std::string text = field_utf8(figures_->stored(t).description);
      for (std::size_t i = 0; i < text.size(); ++i) {
        // The test of i comes first because i is unsigned and i - 2 would wrap around at the start
        // of the text. In "Paid  ;late" the ";" at index 6 follows blanks at 4 and 5, so it
        // counts; in "Sale; ..." the one at index 4 follows an "e" and does not.
        const bool after_blanks =
            i >= 2 && text[i - 1] == ' ' && text[i - 2] == ' ';
        // hledger turns both of those into commas, ledger only the one in "Paid  ;late", and
        // beancount keeps both as they are.
        if (text[i] == ';' && (reader == Reader::kHledger ||
                               (reader == Reader::kLedger && after_blanks))) {
          text[i] = ',';
        }
      }
      descriptions[std::to_string(t.number)] = text;
    }
    return descriptions;
  }

  FiguresBooks books_ = rich_books();
  TempFolder folder_;
  // Optional because the figures can be built only once SetUp has loaded the books.
  std::optional<Figures> figures_;
  TrialBalance balance_;
};

// "$-12.500" or "-12.500 USD" as "-12.500".
std::string figure_of(std::string text) {
  text = trimmed(text);
  // Only the default currency is stripped; a figure in another currency would keep its symbol and
  // not match.
  if (text.size() > 4 && text.substr(text.size() - 4) == " USD") {
    text.resize(text.size() - 4);
  }
  // The sign may stand behind the dollar, so only that one character is removed: "$-12.500"
  // becomes "-12.500".
  const std::size_t dollar = text.find('$');
  if (dollar != std::string::npos) text.erase(dollar, 1);
  // A bare "0" or an empty figure is brought to the three places that money gives for zero.
  if (text.empty() || text == "0") return "0.000";
  return trimmed(text);
}

TEST_F(ExportTools, HledgerChecksCleanAndGivesOurBalances) {
  const std::filesystem::path journal = exported("hledger", "books.journal");
  // Strict mode wants accounts and commodities declared, and ordereddates adds that the
  // transactions stand in date order.
  const ToolOutput check =
      run_tool("hledger -f " + quoted(journal) + " check -s ordereddates");
  EXPECT_EQ(check.status, 0) << check.text;
  // A zero status alone is not enough: a single line of output fails the test as well.
  EXPECT_EQ(check.text, "");
  // -E keeps accounts with a zero balance, which our_balances keeps too, and -N drops the total
  // row, which would otherwise look like an account.
  const ToolOutput balances =
      run_tool("hledger -f " + quoted(journal) + " bal -E -N -O csv");
  ASSERT_EQ(balances.status, 0) << balances.text;
  std::map<std::string, std::string> theirs;
  for (const std::string& line : output_lines(balances.text)) {
    const std::vector<std::string> fields = csv_row_fields(line);
    // Passes over the heading and lines that are not a name and a figure.
    if (fields.size() != 2 || fields[0] == "account") continue;
    theirs[fields[0]] = figure_of(fields[1]);
  }
  EXPECT_EQ(theirs, our_balances(NameStyle::kJournal));
  // Shows the journal style at work on "Cash: main;  box": the number is padded to four digits,
  // ":" becomes ".", ";" becomes "," and the double blank becomes one. A ":" left in place would
  // open a sub-account.
  EXPECT_NE(theirs.find("Assets:0101 Cash. main, box"), theirs.end());
  // The first 101 keeps its plain name; the second is told apart by its record number.
  EXPECT_NE(theirs.find("Assets:0101 Cash second (record 9)"), theirs.end());
  EXPECT_NE(theirs.find("Assets:Unclassified:4500 Suspense"), theirs.end());
  // The two no-break blanks inside the name come out as one plain blank, and the one at the end is
  // gone.
  EXPECT_NE(theirs.find("Assets:0102 Petty cash"), theirs.end());
  EXPECT_NE(theirs.find("Assets:Unclassified:9E99 Lost (record 12)"),
            theirs.end());

  std::map<std::string, std::string> descriptions;
  std::vector<std::string> codes;
  const ToolOutput csv =
      run_tool("hledger -f " + quoted(journal) + " print -O csv");
  for (const std::string& line : output_lines(csv.text)) {
    // Fields 5 and 6 are the code and the description.
    const std::vector<std::string> fields = csv_row_fields(line);
    // Rows without a code belong to no numbered transaction and are passed over, as is the
    // heading.
    if (fields.size() > 5 && !fields[4].empty() && fields[4] != "code") {
      descriptions[fields[4]] = fields[5];
      // There is one row per posting, so a code repeats on neighbouring rows and is noted once. A
      // code that came back later would be noted again and fail the comparison of order.
      if (codes.empty() || codes.back() != fields[4]) {
        codes.push_back(fields[4]);
      }
    }
  }
  EXPECT_EQ(descriptions, our_descriptions(Reader::kHledger));
  // By date (transaction 4 of March 7 after those of March 1), equal
  // dates in number order, each with its number as its code.
  EXPECT_EQ(codes,
            (std::vector<std::string>{"1", "2", "3", "5", "6", "4", "8", "9"}));
}

TEST_F(ExportTools, LedgerIsPedanticallyCleanAndGivesOurBalances) {
  const std::filesystem::path journal = exported("ledger", "books.ledger");
  // With --pedantic, undeclared accounts or commodities are errors and not warnings. The tab in
  // the format parts name and figure because names contain blanks, and the doubled backslashes
  // leave the escapes for ledger itself to read.
  const ToolOutput balances = run_tool(
      "ledger --pedantic -f " + quoted(journal) +
      " bal --flat -E --no-total --format '%(account)\\t%(scrub(display_"
      "total))\\n'");
  ASSERT_EQ(balances.status, 0) << balances.text;
  std::map<std::string, std::string> theirs;
  for (const std::string& line : output_lines(balances.text)) {
    const std::size_t tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    theirs[line.substr(0, tab)] = figure_of(line.substr(tab + 1));
  }
  // ledger leaves out accounts whose balance is exactly zero.
  std::map<std::string, std::string> ours = our_balances(NameStyle::kJournal);
  std::erase_if(ours, [](const auto& kept) { return kept.second == "0.000"; });
  // Zeros are dropped from this side as well, so that one which ledger does print makes no
  // difference.
  std::erase_if(theirs,
                [](const auto& kept) { return kept.second == "0.000"; });
  EXPECT_EQ(theirs, ours);

  // Listed as they stand in the file (no sorting by ledger), by date.
  const ToolOutput payees =
      run_tool("ledger --pedantic -f " + quoted(journal) +
               " reg --format '%(code)\\t%(format_date(date, \"%Y-%m-%d\"))\\t"
               "%(payee)\\n'");
  std::map<std::string, std::string> descriptions;
  std::vector<std::string> codes;
  std::string previous_date;
  for (const std::string& line : output_lines(payees.text)) {
    const std::size_t tab = line.find('\t');
    // An empty code marks a posting outside the numbered transactions.
    if (tab == 0 || tab == std::string::npos) continue;
    const std::size_t second = line.find('\t', tab + 1);
    ASSERT_NE(second, std::string::npos) << line;
    const std::string date = line.substr(tab + 1, second - tab - 1);
    // Dates written as year, month and day sort as text the way they sort in time, and the empty
    // starting value comes before them all.
    EXPECT_LE(previous_date, date) << line;
    previous_date = date;
    const std::string code = line.substr(0, tab);
    if (codes.empty() || codes.back() != code) codes.push_back(code);
    // Takes everything behind the second tab untouched, so leading and double blanks are compared
    // too.
    descriptions[code] = line.substr(second + 1);
  }
  EXPECT_EQ(descriptions, our_descriptions(Reader::kLedger));
  EXPECT_EQ(codes,
            (std::vector<std::string>{"1", "2", "3", "5", "6", "4", "8", "9"}));
}

TEST_F(ExportTools, BeancountChecksCleanAndQueriesGiveOurBalances) {
  const std::filesystem::path journal =
      exported("beancount", "books.beancount");
  const ToolOutput check = run_tool("bean-check " + quoted(journal));
  EXPECT_EQ(check.status, 0) << check.text;
  EXPECT_EQ(check.text, "");
  const ToolOutput sums =
      run_tool("bean-query -f csv " + quoted(journal) +
               " \"SELECT account, sum(position) AS total GROUP BY account\"");
  ASSERT_EQ(sums.status, 0) << sums.text;
  std::map<std::string, std::string> theirs;
  for (const std::string& line : output_lines(sums.text)) {
    // The first comma ends the name, which works because beancount account names cannot contain
    // one.
    const std::size_t comma = line.find(',');
    // The heading starts with a small "account", while account names start with a capital letter
    // and so are never taken for it.
    if (comma == std::string::npos || line.rfind("account", 0) == 0) continue;
    theirs[trimmed(line.substr(0, comma))] = figure_of(line.substr(comma + 1));
  }
  std::map<std::string, std::string> ours = our_balances(NameStyle::kBeancount);
  // An account with no posting at all has no row.
  for (auto& [name, figure] : ours) {
    // Only an expected zero is filled in; an account with a real balance that is missing from the
    // query still fails the comparison.
    if (figure == "0.000" && theirs.find(name) == theirs.end()) {
      theirs[name] = figure;
    }
  }
  EXPECT_EQ(theirs, ours);
  // Beancount names allow neither blanks nor most punctuation, so "Cash: main;  box" is joined by
  // single hyphens, and the second 101 is marked R9 where the journals say "(record 9)".
  EXPECT_NE(theirs.find("Assets:0101-Cash-main-box"), theirs.end());
  EXPECT_NE(theirs.find("Assets:0101-Cash-second-R9"), theirs.end());
  EXPECT_NE(theirs.find("Assets:Unclassified:9E99-Lost-R12"), theirs.end());
  // Accented letters stay, while the quotes around Niño are dropped.
  EXPECT_NE(theirs.find("Assets:0201-Caf\u00e9-Ni\u00f1o"), theirs.end());

  // The descriptions and the names as the loader reads them, on the
  // interpreter bean-check itself runs on.
  const ToolOutput read = run_tool(
      "\"$(sed -n '1s/^#!//p' \"$(command -v bean-check)\")\" -c 'import sys\n"
      "from beancount import loader\n"
      "from beancount.core import data\n"
      "entries, errors, _ = loader.load_file(sys.argv[1])\n"
      "for e in entries:\n"
      "  if isinstance(e, data.Transaction) and \"number\" in e.meta:\n"
      "    print(e.meta[\"number\"] + \"\\t\" + e.narration)\n"
      "  if isinstance(e, data.Open):\n"
      "    print(\"name\\t\" + e.meta[\"name\"])\n' " +
      quoted(journal));
  // The script prints two kinds of line, told apart by what stands before the tab: a transaction's
  // number with its narration, or the word "name" with the name kept in an account's metadata.
  // Transactions without a number in their metadata are not printed.
  ASSERT_EQ(read.status, 0) << read.text;
  std::map<std::string, std::string> descriptions;
  std::vector<std::string> names;
  for (const std::string& line : output_lines(read.text)) {
    const std::size_t tab = line.find('\t');
    if (line.substr(0, tab) == "name") {
      names.push_back(line.substr(tab + 1));
    } else {
      descriptions[line.substr(0, tab)] = line.substr(tab + 1);
    }
  }
  EXPECT_EQ(descriptions, our_descriptions(Reader::kBeancount));
  // The file lists them by date, equal dates in number order.
  std::vector<std::string> numbers;
  for (const std::string& line : output_lines(text_of(journal))) {
    if (line.rfind("  number: \"", 0) == 0) {
      // The prefix is 11 characters long and the closing quote is one more. For number 12 the line
      // has 14 characters, so 14 - 12 = 2 are taken from position 11.
      numbers.push_back(line.substr(11, line.size() - 12));
    }
  }
  EXPECT_EQ(numbers,
            (std::vector<std::string>{"1", "2", "3", "5", "6", "4", "8", "9"}));
  // The account name itself loses quotes and blanks, so the original text has to survive in the
  // metadata, with quotes and backslashes read back unescaped.
  EXPECT_NE(std::find(names.begin(), names.end(), "Caf\u00e9 \"Ni\u00f1o\""),
            names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "Loan\\bank"), names.end());
}

TEST_F(ExportTools, CsvFilesAreWholeRowsWithOurFigures) {
  const std::filesystem::path balance = exported("csv", "journal.csv");
  const std::vector<std::uint8_t> bytes = file_bytes(balance);
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_EQ(text.substr(0, text.find("\r\n")),
            "number,date,cycle,description,amount,plus_account,plus_name,"
            "minus_account,minus_name,plus_status,minus_status");
  // The description holds quotes, so it is enclosed and its quotes are doubled; the amount is
  // filled up to three places and the date is turned to ISO order.
  EXPECT_NE(text.find("1,1986-03-01,3,\"Sale; \"\"big\"\"  one\",1250.000,101,"
                      "Cash: main;  box,2001,Sales  north,,\r\n"),
            std::string::npos);
  EXPECT_EQ(text.find("No date"), std::string::npos);
  // The journal's CSV keeps number order, whatever the dates.
  std::vector<std::string> numbers;
  for (const std::string& line : output_lines(text)) {
    numbers.push_back(csv_row_fields(line)[0]);
  }
  // Number 4 stays between 3 and 5 here, though its later date moves it behind 6 in the other
  // formats; 7 is the one left out.
  EXPECT_EQ(numbers, (std::vector<std::string>{"number", "1", "2", "3", "4",
                                               "5", "6", "8", "9"}));
  StringSink chart;
  // The balance file is written straight from the figures, without the command and its files.
  write_export(*figures_, ExportFormat::kBalanceCsv, ExportOptions{}, chart);
  EXPECT_NE(chart.text().find(",,Opening balance equity,,"), std::string::npos);
}

TEST_F(ExportTools, AnotherCurrencyReadsBackInEveryTool) {
  // The lookup throws if the export name of this account ever changes, which fails the test at
  // once.
  const std::string rent =
      our_balances(NameStyle::kJournal).at("Expenses:3001 Rent");
  // One plain code and one with a point and a digit inside. Both rounds use the same file names,
  // so the second export must replace the files of the first.
  for (const char* currency : {"EUR", "X.Y2"}) {
    const std::filesystem::path journal =
        exported("hledger", "other.journal", currency);
    // The "&&" passes on the status of a failed check, so one status covers both commands.
    const ToolOutput hledger =
        run_tool("hledger -f " + quoted(journal) + " check -s && hledger -f " +
                 quoted(journal) + " bal -N Expenses:3001");
    EXPECT_EQ(hledger.status, 0) << hledger.text;
    EXPECT_NE(hledger.text.find(rent), std::string::npos) << hledger.text;
    const std::filesystem::path ledger =
        exported("ledger", "other.ledger", currency);
    const ToolOutput ledger_bal = run_tool(
        "ledger --pedantic -f " + quoted(ledger) + " bal Expenses:3001");
    EXPECT_EQ(ledger_bal.status, 0) << ledger_bal.text;
    EXPECT_NE(ledger_bal.text.find(rent + " " + currency), std::string::npos)
        << ledger_bal.text;
    const std::filesystem::path beancount =
        exported("beancount", "other.beancount", currency);
    const ToolOutput check = run_tool("bean-check " + quoted(beancount));
    EXPECT_EQ(check.status, 0) << check.text;
    EXPECT_EQ(check.text, "");
  }
}

// Charts whose names collide when made from their texts alone: each tool
// reads every account apart, each with its own balance.
class CollidingCharts : public ::testing::Test {
 protected:
  // Checks only the tools, since each chart gets its own books and folder in expect_read_apart.
  void SetUp() override {
    for (const char* tool : {"hledger", "ledger", "bean-check", "bean-query"}) {
      ASSERT_TRUE(have(tool))
          << tool << " is missing: tools/ensure-deps --tests";
    }
  }

  // The file of one format exported from the books of `folder`.
  static std::filesystem::path exported(const std::filesystem::path& folder,
                                        const std::string& format,
                                        const std::string& file) {
    StringSink out;
    StringSink err;
    BooksCommandWorld world{
        [&folder](const std::string& name) -> std::unique_ptr<Storage> {
          return std::make_unique<PosixStorage>((folder / name).string());
        },
        out, err, CalendarDate{2026, 12, 22}};
    // Runs without --skip-bad, so these charts must export with nothing left out.
    EXPECT_EQ(run_books_command({"export", format, "-o", file}, world),
              BooksExit::kDone)
        << err.text();
    return folder / file;
  }

  // Every account's closing balance by its export name; none of them
  // zero, so that ledger leaves none out.
  static std::map<std::string, std::string> our_balances(
      const FiguresBooks& books, NameStyle style) {
    MemoryStorage storage;
    books.put_into(storage);
    LoadResult loaded = load_books(storage);
    EXPECT_TRUE(loaded.books);
    const Figures figures(std::move(*loaded.books));
    const TrialBalance balance = figures.trial_balance(0, true);
    const std::vector<std::string> names = export_account_names(figures, style);
    std::map<std::string, std::string> balances;
    for (const BalanceLine& line : balance.accounts) {
      balances[names[static_cast<std::size_t>(*line.account)]] =
          figures.money(line.closing);
    }
    balances[std::string(opening_equity_name(style))] =
        figures.money(balance.opening_equity.closing);
    // Two accounts given the same export name would fall together in the map and make it smaller.
    // Three accounts must give four entries, the fourth being the opening equity.
    EXPECT_EQ(balances.size(), books.accounts.size() + 1);
    return balances;
  }

  // Names the chart in failure messages, as many charts run through the same checks.
  static std::string chart_text(const FiguresBooks& books) {
    std::string text;
    for (const FigureAccount& account : books.accounts) {
      text += "[" + account.number + "|" + account.name + "] ";
    }
    return text;
  }

  static void expect_read_apart(const FiguresBooks& books) {
    // A new folder for each chart keeps the files of one from being read for another.
    TempFolder folder;
    books.write_into(folder.path());
    const std::string chart = chart_text(books);

    const std::filesystem::path journal =
        exported(folder.path(), "hledger", "books.journal");
    const ToolOutput check =
        run_tool("hledger -f " + quoted(journal) + " check -s");
    EXPECT_EQ(check.status, 0) << chart << check.text;
    const ToolOutput hledger =
        run_tool("hledger -f " + quoted(journal) + " bal -E -N -O csv");
    std::map<std::string, std::string> theirs;
    for (const std::string& line : output_lines(hledger.text)) {
      const std::vector<std::string> fields = csv_row_fields(line);
      if (fields.size() != 2 || fields[0] == "account") continue;
      theirs[fields[0]] = figure_of(fields[1]);
    }
    // hledger and ledger share the journal style, so this one map serves both comparisons.
    const std::map<std::string, std::string> journal_names =
        our_balances(books, NameStyle::kJournal);
    EXPECT_EQ(theirs, journal_names) << chart;

    const std::filesystem::path ledger_file =
        exported(folder.path(), "ledger", "books.ledger");
    const ToolOutput ledger = run_tool(
        "ledger --pedantic -f " + quoted(ledger_file) +
        " bal --flat -E --no-total --format '%(account)\\t%(scrub(display_"
        "total))\\n'");
    EXPECT_EQ(ledger.status, 0) << chart << ledger.text;
    // Entries left from the tool before would hide an account that this one fails to list.
    theirs.clear();
    for (const std::string& line : output_lines(ledger.text)) {
      const std::size_t tab = line.find('\t');
      if (tab == std::string::npos) continue;
      theirs[line.substr(0, tab)] = figure_of(line.substr(tab + 1));
    }
    EXPECT_EQ(theirs, journal_names) << chart;

    const std::filesystem::path beancount =
        exported(folder.path(), "beancount", "books.beancount");
    const ToolOutput bean_check = run_tool("bean-check " + quoted(beancount));
    EXPECT_EQ(bean_check.status, 0) << chart << bean_check.text;
    EXPECT_EQ(bean_check.text, "") << chart;
    const ToolOutput sums = run_tool(
        "bean-query -f csv " + quoted(beancount) +
        " \"SELECT account, sum(position) AS total GROUP BY account\"");
    theirs.clear();
    for (const std::string& line : output_lines(sums.text)) {
      const std::size_t comma = line.find(',');
      if (comma == std::string::npos || line.rfind("account", 0) == 0) {
        continue;
      }
      theirs[trimmed(line.substr(0, comma))] =
          figure_of(line.substr(comma + 1));
    }
    // Needs no filling in of zeros, unlike the test with the rich books, because these balances
    // are never zero.
    EXPECT_EQ(theirs, our_balances(books, NameStyle::kBeancount)) << chart;
  }
};

TEST_F(CollidingCharts, TheCollisionsMetSoFarAreReadApart) {
  for (const FiguresBooks& books : known_colliding_charts()) {
    expect_read_apart(books);
  }
}

TEST_F(CollidingCharts, GeneratedChartsAreReadApart) {
  for (const FiguresBooks& books : generated_colliding_charts(4, 10)) {
    expect_read_apart(books);
  }
}

}  // namespace
}  // namespace tallix::testing
