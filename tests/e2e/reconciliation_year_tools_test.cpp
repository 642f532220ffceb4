// A year of statements against the peers: books generated from a fixed
// seed, a day's transaction at a time over twelve months (deposits, cheques,
// transfers between two bank accounts, a card charged and paid from the
// bank), each account's monthly statement finished through the reconcile
// program, the oldest side held back in the even months. Then, for each
// account, the last statement's ending balance is hledger's `bal -C` and
// ledger's `bal --cleared` on the exports, and the sides outstanding are
// hledger's `reg -U -P`, transaction by transaction.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "common/files/posix_storage.hpp"
#include "e2e/tool_output.hpp"
#include "figures/export/names.hpp"
#include "figures/model/figures.hpp"
#include "programs/periods_books.hpp"
#include "reconcile/reconcile_program.hpp"
#include "support/program_run.hpp"
#include "support/shell_quoted.hpp"
#include "tallix-books/books_command.hpp"

namespace tallix::testing {
namespace {

constexpr int kMonths = 12;
constexpr int kDaysEachMonth = 28;
constexpr int kStatementDay = 25;

// One side of a generated transaction in one account, on the account's
// normal side, in cents.
struct Side {
  int transaction = 0;
  int month = 0;
  int day = 0;
  long long cents = 0;
  bool reconciled = false;
};

struct Account {
  const char* number;
  bool credit_normal;
  long long opening_cents;
  std::vector<Side> sides;
  long long ending_cents = 0;  // the last statement's
};

std::string money_text(long long cents) {
  const long long whole = (cents < 0 ? -cents : cents) / 100;
  const long long part = (cents < 0 ? -cents : cents) % 100;
  char text[32] = {};
  std::snprintf(text, sizeof text, "%s%lld.%02lld", cents < 0 ? "-" : "", whole,
                part);
  return text;
}

std::string books_date(int month, int day) {
  char text[16] = {};
  std::snprintf(text, sizeof text, "%02d-%02d-1986", month, day);
  return text;
}

// "$1,065.00" or "-$70.00" as cents.
long long cents_of(std::string text) {
  std::string digits;
  bool minus = false;
  for (const char c : text) {
    if (c == '-') minus = true;
    if ((c >= '0' && c <= '9') || c == '.') digits += c;
  }
  const std::size_t point = digits.find('.');
  const long long whole = std::stoll(digits.substr(0, point));
  const long long part =
      point == std::string::npos ? 0 : std::stoll(digits.substr(point + 1));
  return (minus ? -1 : 1) * (whole * 100 + part);
}

class ReconciliationYear : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"hledger", "ledger"}) {
      ASSERT_EQ(
          run_tool(std::string("command -v ") + tool + " >/dev/null").status, 0)
          << tool << " is missing: tools/ensure-deps --tests";
    }
    generate_the_year();
    PosixStorage storage(folder_.path().string());
    run_program_with_keys(storage, statements_keys() + "\r", run_reconcile);
    LoadResult loaded = load_books(storage);
    ASSERT_TRUE(loaded.books);
    const Figures figures(std::move(*loaded.books));
    for (const Account& account : accounts_) {
      names_.push_back(export_account_names(
          figures, NameStyle::kJournal)[static_cast<std::size_t>(
          *figures.look_up(account.number))]);
    }
    for (const char* format : {"hledger", "ledger"}) {
      ASSERT_EQ(books_command(
                    {"export", format, "-o", std::string("EXPORT.") + format}),
                BooksExit::kDone);
    }
  }

  // A day's transaction each day to the 28th, its kind and amount drawn
  // from a fixed seed, so that every run makes the same books.
  void generate_the_year() {
    std::uint32_t seed = 19860101U;
    const auto next = [&seed](std::uint32_t below) {
      seed = seed * 1664525U + 1013904223U;
      return (seed >> 8) % below;
    };
    std::vector<TransactionValues> journal;
    for (int month = 1; month <= kMonths; ++month) {
      for (int day = 1; day <= kDaysEachMonth; ++day) {
        const int number = static_cast<int>(journal.size()) + 1;
        struct Kind {
          const char* what;
          const char* plus;
          const char* minus;
          long long least;
          long long most;
        };
        static constexpr Kind kKinds[] = {
            {"Deposit", "110", "2010", 10000, 60000},
            {"Cheque", "3010", "110", 1000, 15000},
            {"To savings", "120", "110", 2000, 20000},
            {"From savings", "110", "120", 1000, 10000},
            {"Card charge", "3010", "1105", 500, 15000},
            {"Card payment", "1105", "110", 2000, 10000},
            {"Interest", "120", "2010", 100, 1000},
        };
        const Kind& kind = kKinds[next(7)];
        const long long cents =
            kind.least +
            next(static_cast<std::uint32_t>(kind.most - kind.least));
        journal.push_back(TransactionValues{
            std::string(kind.what) + " " + std::to_string(number),
            (month < 10 ? " " : "") + std::to_string(month), money_text(cents),
            books_date(month, day), kind.plus, kind.minus});
        for (Account& account : accounts_) {
          const bool plus = account.number == std::string(kind.plus);
          const bool minus = account.number == std::string(kind.minus);
          if (!plus && !minus) continue;
          const bool raises = plus != account.credit_normal;
          account.sides.push_back(
              Side{number, month, day, raises ? cents : -cents, false});
        }
      }
    }
    MasterValues master;
    master.current_cycle = "12";
    PeriodsFolder(folder_.path())
        .write(master,
               {{"110", "BANK", "1000"},
                {"120", "SAVINGS", "500"},
                {"1105", "CARD", "50"},
                {"1500", "RETAINED"},
                {"2010", "SALES"},
                {"3010", "EXPENSES"}},
               journal);
  }

  // Each month, each account's statement to the 25th: every side listed
  // (not reconciled, dated to then) cleared with A, and in the even months
  // the first of them, the oldest, cleared again with Space and so held
  // back; the ending balance the sides cleared make; finished, no report.
  std::string statements_keys() {
    std::string keys;
    for (int month = 1; month <= kMonths; ++month) {
      for (Account& account : accounts_) {
        std::vector<Side*> listed;
        for (Side& side : account.sides) {
          if (!side.reconciled &&
              (side.month < month ||
               (side.month == month && side.day <= kStatementDay))) {
            listed.push_back(&side);
          }
        }
        long long ending =
            month == 1 ? account.opening_cents : account.ending_cents;
        const bool hold_first = month % 2 == 0 && !listed.empty();
        for (std::size_t i = hold_first ? 1 : 0; i < listed.size(); ++i) {
          listed[i]->reconciled = true;
          ending += listed[i]->cents;
        }
        account.ending_cents = ending;
        keys += std::string(account.number) + "\r" +
                books_date(month, kStatementDay) + "\r" + money_text(ending) +
                "\rA" + (hold_first ? " " : "") + "\rYN";
      }
    }
    return keys;
  }

  BooksExit books_command(const std::vector<std::string>& words) {
    out_ = StringSink{};
    StringSink err;
    BooksCommandWorld world{
        [this](const std::string& name) -> std::unique_ptr<Storage> {
          return std::make_unique<PosixStorage>(
              (folder_.path() / name).string());
        },
        out_, err, CalendarDate{1987, 1, 2}};
    return run_books_command(words, world);
  }
  std::string file(const char* format) const {
    return shell_quoted(
        (folder_.path() / (std::string("EXPORT.") + format)).string());
  }
  // The account anchored, so that 110 does not take 1100 to 1109 along.
  static std::string anchored(const std::string& name) {
    return shell_quoted("^" + name.substr(0, name.find(' ') + 1));
  }

  TempFolder folder_;
  StringSink out_;
  std::vector<Account> accounts_ = {{"110", false, 100000, {}, 0},
                                    {"120", false, 50000, {}, 0},
                                    {"1105", true, 5000, {}, 0}};
  std::vector<std::string> names_;
};

TEST_F(ReconciliationYear, EachLastEndingIsTheClearedBalanceOfBothPeers) {
  for (std::size_t i = 0; i < accounts_.size(); ++i) {
    const Account& account = accounts_[i];
    SCOPED_TRACE(account.number);
    // The peers keep a liability's balance negative.
    const long long theirs =
        account.credit_normal ? -account.ending_cents : account.ending_cents;
    ASSERT_EQ(books_command({"reconciliation", account.number, "--csv"}),
              BooksExit::kDone);
    const std::string ours = out_.text();
    const std::size_t last_row = ours.rfind('\n', ours.size() - 3);
    const std::vector<std::string> last =
        csv_row_fields(trimmed(ours.substr(last_row + 1)));
    ASSERT_EQ(last.size(), 4U) << ours;
    EXPECT_EQ(last[0], "12") << ours;
    EXPECT_EQ(cents_of(last[3]), account.ending_cents) << ours;

    const ToolOutput hledger =
        run_tool("hledger -f " + file("hledger") + " bal " +
                 anchored(names_[i]) + " -C -N --flat");
    ASSERT_EQ(hledger.status, 0) << hledger.text;
    ASSERT_EQ(output_lines(hledger.text).size(), 1U) << hledger.text;
    EXPECT_EQ(cents_of(output_lines(hledger.text)[0].substr(
                  0, output_lines(hledger.text)[0].find(names_[i]))),
              theirs)
        << hledger.text;

    const ToolOutput ledger =
        run_tool("ledger -f " + file("ledger") + " bal " + anchored(names_[i]) +
                 " --cleared --flat --no-total");
    ASSERT_EQ(ledger.status, 0) << ledger.text;
    ASSERT_EQ(output_lines(ledger.text).size(), 1U) << ledger.text;
    EXPECT_EQ(cents_of(output_lines(ledger.text)[0].substr(
                  0, output_lines(ledger.text)[0].find(names_[i]))),
              theirs)
        << ledger.text;
  }
}

TEST_F(ReconciliationYear, TheSidesOutstandingAreThoseHledgerHasUnreconciled) {
  for (std::size_t i = 0; i < accounts_.size(); ++i) {
    const Account& account = accounts_[i];
    SCOPED_TRACE(account.number);
    std::vector<std::string> expected;
    for (const Side& side : account.sides) {
      if (!side.reconciled) {
        expected.push_back(std::to_string(side.transaction) + " " +
                           money_text(side.cents));
      }
    }
    // Held back in December and dated after its statement.
    ASSERT_GE(expected.size(), 2U);

    ASSERT_EQ(books_command({"reconciliation", account.number, "--csv"}),
              BooksExit::kDone);
    std::vector<std::string> ours;
    for (const std::string& line : output_lines(out_.text())) {
      // The statements' table follows an empty line.
      if (trimmed(line).empty()) break;
      const std::vector<std::string> fields = csv_row_fields(trimmed(line));
      if (fields[0] == "transaction") continue;
      ASSERT_EQ(fields.size(), 5U) << line;
      ours.push_back(fields[0] + " " + money_text(cents_of(fields[3])));
    }
    EXPECT_EQ(ours, expected) << out_.text();

    const ToolOutput hledger =
        run_tool("hledger -f " + file("hledger") + " reg " +
                 anchored(names_[i]) + " -U -P -O csv");
    ASSERT_EQ(hledger.status, 0) << hledger.text;
    std::vector<std::string> theirs;
    for (const std::string& line : output_lines(hledger.text)) {
      const std::vector<std::string> fields = csv_row_fields(trimmed(line));
      if (fields.size() < 6 || fields[0] == "txnidx") continue;
      const long long cents = cents_of(fields[5]);
      theirs.push_back(fields[2] + " " +
                       money_text(account.credit_normal ? -cents : cents));
    }
    EXPECT_EQ(theirs, expected) << hledger.text;
  }
}

}  // namespace
}  // namespace tallix::testing
