// The reconciliation against the peers: two accounts reconciled (a bank
// account and a card, with a payment between them), exported, and each
// account's last statement's ending balance given back by hledger's
// `bal -C`, ledger's `bal --cleared` and beancount's posting flags; the
// sides outstanding by hledger's `reg -U -P`.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "common/files/posix_storage.hpp"
#include "e2e/tool_output.hpp"
#include "figures/export/names.hpp"
#include "figures/model/figures.hpp"
#include "periods/periods_program.hpp"
#include "programs/periods_books.hpp"
#include "reconcile/reconcile_program.hpp"
#include "support/program_run.hpp"
#include "support/shell_quoted.hpp"
#include "tallix-books/books_command.hpp"

namespace tallix::testing {
namespace {

namespace fs = std::filesystem;

// Builds one small set of books, runs the reconcile program over them with scripted keys, and
// checks that the accounting tools read the same reconciled state out of the exports. The
// fixture's setup writes the books, reconciles, reloads them for the exported account names and
// only then exports, since each later step reads what the earlier one stored in the temporary
// folder. The tests query those exports through shell commands, compare them with the program's
// own reconciliation listing, and in the last case close the year and export again.
std::string quoted(const std::string& text) { return shell_quoted(text); }

// The cycle is fixed at 3 for each entry, even the one dated in April, which is why the journal
// check further down expects "cycle: 3". The account that is raised by plus comes before the minus
// one.
TransactionValues entry(std::string description, std::string amount,
                        std::string date, std::string plus, std::string minus) {
  return TransactionValues{std::move(description), " 3",
                           std::move(amount),      std::move(date),
                           std::move(plus),        std::move(minus)};
}

MasterValues at_cycle_12() {
  MasterValues master;
  master.current_cycle = "12";
  return master;
}

class ReconciliationTools : public ::testing::Test {
 protected:
  void SetUp() override {
    // A missing tool fails the test instead of skipping it, and a fatal failure in SetUp keeps the
    // test body from running.
    for (const char* tool : {"hledger", "ledger", "bean-query"}) {
      ASSERT_EQ(
          run_tool(std::string("command -v ") + tool + " >/dev/null").status, 0)
          << tool << " is missing: tools/ensure-deps --tests";
    }
    // The bank goes 1000 + 200 - 75 - 20 = 1105 by 03-15, then - 40 = 1065 without the April
    // deposit, and 1095 with it. The card owes 50 - 20 + 40 = 70. The endings typed below and the
    // balances expected in the tests all rest on these sums.
    PeriodsFolder(folder_.path())
        .write(at_cycle_12(),
               {{"110", "BANK", "1000"},
                {"1105", "CARD", "50"},
                {"1500", "RETAINED"},
                {"2010", "SALES"},
                {"3010", "RENT"}},
               {entry("Deposit", "200", "03-02-1986", "110", "2010"),
                entry("Cheque 101", "75", "03-03-1986", "3010", "110"),
                entry("Card payment", "20", "03-10-1986", "1105", "110"),
                entry("Card charge", "40", "03-12-1986", "3010", "1105"),
                entry("Cheque 102", "40", "03-20-1986", "3010", "110"),
                entry("April deposit", "30", "04-05-1986", "110", "2010")});
    PosixStorage storage(folder_.path().string());
    // The bank: statement 1 to 03-15 (all cleared), statement 2 to 04-30
    // (the second cheque; the April deposit outstanding), then the April
    // deposit cleared and the screen left. The card: one statement.
    run_program_with_keys(storage,
                          "110\r03-15-1986\r1105\rA\rYN"
                          "110\r04-30-1986\r1065\r \rYN"
                          "110\r05-31-1986\r1\r \x1b"
                          "1105\r03-31-1986\r70\rA\rYN\r",
                          run_reconcile);
    // Loaded only after the reconcile program has run, through the same storage, so the figures
    // come from the books as it left them.
    LoadResult loaded = load_books(storage);
    ASSERT_TRUE(loaded.books);
    const Figures figures(std::move(*loaded.books));
    // The exported names are indexed by what look_up gives for the account number, so the number
    // must be in the chart written above: the result is dereferenced unchecked.
    const auto name = [&](const char* number, NameStyle style) {
      return export_account_names(
          figures, style)[static_cast<std::size_t>(*figures.look_up(number))];
    };
    bank_ = name("110", NameStyle::kJournal);
    card_ = name("1105", NameStyle::kJournal);
    bean_bank_ = name("110", NameStyle::kBeancount);
    bean_card_ = name("1105", NameStyle::kBeancount);
    for (const char* format : {"hledger", "ledger", "beancount"}) {
      ASSERT_EQ(books_command(
                    {"export", format, "-o", std::string("EXPORT.") + format}),
                BooksExit::kDone);
    }
  }

  // The output sink is emptied first, so out_ holds the text of the latest command only.
  BooksExit books_command(const std::vector<std::string>& words) {
    out_ = StringSink{};
    StringSink err;
    // File names the command opens are resolved inside the temporary folder, and the date is a
    // constant, so a run does not depend on the day it is made.
    BooksCommandWorld world{
        [this](const std::string& name) -> std::unique_ptr<Storage> {
          return std::make_unique<PosixStorage>(
              (folder_.path() / name).string());
        },
        out_, err, CalendarDate{1986, 6, 1}};
    return run_books_command(words, world);
  }
  std::string file(const char* format) const {
    return quoted(
        (folder_.path() / (std::string("EXPORT.") + format)).string());
  }
  // The account anchored, so that 110 does not take 1100 to 1109 along.
  static std::string anchored(const std::string& name) {
    // Keeps the name through its first space, and that space is what ends the number. The name
    // must contain one: otherwise npos + 1 wraps to 0 and the pattern is a bare "^", which matches
    // every account.
    return quoted("^" + name.substr(0, name.find(' ') + 1));
  }

  // GoogleTest builds a new fixture for each test, so the year closed in one test does not reach
  // the books of another.
  TempFolder folder_;
  StringSink out_;
  std::string bank_;
  std::string card_;
  std::string bean_bank_;
  std::string bean_card_;
};

TEST_F(ReconciliationTools, ClearedBalancesAreTheLastStatementsEndings) {
  const ToolOutput hledger =
      run_tool("hledger -f " + file("hledger") + " bal " + anchored(bank_) +
               " " + anchored(card_) + " -C -N --flat");
  ASSERT_EQ(hledger.status, 0) << hledger.text;
  // The dollar sign before and the two spaces after pin the whole amount, so a longer number
  // ending in the same digits does not match.
  EXPECT_NE(hledger.text.find("$1065.00  " + bank_), std::string::npos)
      << hledger.text;
  // The card is a liability, which the tools show as negative: 70 owed is -70.
  EXPECT_NE(hledger.text.find("$-70.00  " + card_), std::string::npos)
      << hledger.text;

  const ToolOutput ledger =
      run_tool("ledger -f " + file("ledger") + " bal " + anchored(bank_) + " " +
               anchored(card_) + " --cleared --flat --no-total");
  ASSERT_EQ(ledger.status, 0) << ledger.text;
  EXPECT_NE(ledger.text.find("$1065.00  " + bank_), std::string::npos)
      << ledger.text;
  EXPECT_NE(ledger.text.find("$-70.00  " + card_), std::string::npos)
      << ledger.text;

  // The flag is tested on the posting, not on the transaction, because the two sides of one
  // payment can be reconciled separately.
  const ToolOutput bean = run_tool("bean-query -f csv " + file("beancount") +
                                   " \"SELECT account, sum(position) AS total "
                                   "WHERE posting_flag = '*' GROUP BY "
                                   "account ORDER BY account\"");
  ASSERT_EQ(bean.status, 0) << bean.text;
  std::map<std::string, std::string> sums;
  for (const std::string& line : output_lines(bean.text)) {
    const std::vector<std::string> fields = csv_row_fields(line);
    // The header row also has two fields and lands in the map under its own column title, where no
    // check looks.
    if (fields.size() == 2) sums[trimmed(fields[0])] = trimmed(fields[1]);
  }
  // An account absent from the output gives an empty string here, so the comparison fails and
  // prints the query's text.
  EXPECT_EQ(sums[bean_bank_], "1065.00 USD") << bean.text;
  EXPECT_EQ(sums[bean_card_], "-70.00 USD") << bean.text;
}

TEST_F(ReconciliationTools, TheOutstandingSidesAreThoseHledgerHasUnreconciled) {
  // With both flags hledger lists postings that are unmarked or pending. The April deposit was
  // cleared on a statement that was never finished, so it must still appear.
  const ToolOutput hledger = run_tool("hledger -f " + file("hledger") +
                                      " reg " + anchored(bank_) + " -U -P");
  ASSERT_EQ(hledger.status, 0) << hledger.text;
  const std::vector<std::string> theirs = output_lines(hledger.text);
  ASSERT_EQ(theirs.size(), 1U) << hledger.text;
  EXPECT_NE(theirs[0].find("April deposit"), std::string::npos);

  ASSERT_EQ(books_command({"reconciliation", "110", "--csv"}),
            BooksExit::kDone);
  // Statement 2 opens at the ending of statement 1, 1105.00. The third statement, left with
  // Escape, adds no row, though its clearing mark survives as the C on transaction 6.
  EXPECT_EQ(out_.text(),
            "transaction,date,description,amount,status\r\n"
            "6,1986-04-05,April deposit,30.00,C\r\n"
            "\r\n"
            "statement,ending_date,opening,ending\r\n"
            "1,1986-03-15,1000.00,1105.00\r\n"
            "2,1986-04-30,1105.00,1065.00\r\n");
  // The transaction line carries no status: only the postings do.
  const std::vector<std::uint8_t> bytes =
      file_bytes(folder_.path() / "EXPORT.hledger");
  const std::string journal(bytes.begin(), bytes.end());
  // The star stands on the card's posting, and none stands between the date and the number.
  EXPECT_NE(journal.find("1986-03-10 (3) Card payment  ; cycle: 3\n"
                         "    * " +
                         card_),
            std::string::npos)
      << journal;
}

TEST_F(ReconciliationTools,
       AfterTheCloseEachItemBroughtForwardIsAnOpeningPosting) {
  PosixStorage storage(folder_.path().string());
  // Account 1500, the retained earnings line of the chart, is the one typed for the close; the
  // year's folder checked next shows that it went through.
  run_program_with_keys(storage, "4\r1500\rYX", run_periods);
  ASSERT_TRUE(fs::exists(folder_.path() / "YEAR-1986"));
  // A new file name keeps this export apart from the one SetUp made before the close. The account
  // names gathered back then are still used to query it.
  ASSERT_EQ(books_command({"export", "hledger", "-o", "NEW.journal"}),
            BooksExit::kDone);
  const std::string journal = quoted((folder_.path() / "NEW.journal").string());
  // The reconciled part of the opening is the last statement's ending; the
  // April deposit, cleared but not reconciled, a posting of its own.
  const ToolOutput cleared = run_tool("hledger -f " + journal + " bal " +
                                      anchored(bank_) + " -C -N --flat");
  ASSERT_EQ(cleared.status, 0) << cleared.text;
  EXPECT_NE(cleared.text.find("$1065.00  " + bank_), std::string::npos)
      << cleared.text;
  // Without a status filter the two parts add up: 1065 reconciled + 30 outstanding = 1095.
  const ToolOutput all = run_tool("hledger -f " + journal + " bal " +
                                  anchored(bank_) + " -N --flat");
  EXPECT_NE(all.text.find("$1095.00  " + bank_), std::string::npos) << all.text;
  const ToolOutput pending =
      run_tool("hledger -f " + journal + " reg " + anchored(bank_) + " -P");
  // Exactly one pending line means the deposit was not merged into the reconciled part or split
  // further.
  ASSERT_EQ(output_lines(pending.text).size(), 1U) << pending.text;
  EXPECT_NE(pending.text.find("$30.00"), std::string::npos) << pending.text;

  // beancount's opening entry carries the same parts under its flags.
  ASSERT_EQ(books_command({"export", "beancount", "-o", "NEW.beancount"}),
            BooksExit::kDone);
  // Grouping by flag within the bank account gives one row for each part, so the map is keyed by
  // flag here and not by account.
  const ToolOutput bean = run_tool(
      "bean-query -f csv " +
      quoted((folder_.path() / "NEW.beancount").string()) +
      " \"SELECT posting_flag, sum(position) AS total WHERE account = '" +
      bean_bank_ + "' GROUP BY posting_flag ORDER BY posting_flag\"");
  ASSERT_EQ(bean.status, 0) << bean.text;
  std::map<std::string, std::string> by_flag;
  for (const std::string& line : output_lines(bean.text)) {
    const std::vector<std::string> fields = csv_row_fields(line);
    if (fields.size() == 2) by_flag[trimmed(fields[0])] = trimmed(fields[1]);
  }
  EXPECT_EQ(by_flag["*"], "1065.00 USD") << bean.text;
  EXPECT_EQ(by_flag["!"], "30.00 USD") << bean.text;
}

}  // namespace
}  // namespace tallix::testing
