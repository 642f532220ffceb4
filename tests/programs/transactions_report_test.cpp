// The activity report (option 4): its pages on the screen, its totals and
// balance check, and the bytes it sends to the printer.

#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "common/devices/file_printer.hpp"
#include "common/machine/error_stop.hpp"
#include "programs/transactions_books.hpp"

namespace tallix::testing {
namespace {

class ActivityReport : public TransactionsTest {
 protected:
  void SetUp() override { master.account_count = "6"; }

  void write_journal(const std::vector<TransactionValues>& journal) {
    master.transaction_count = std::to_string(journal.size());
    books.write(master, standard_chart(), journal);
  }

  MasterValues master;
};

// n transactions "Item 1" ... of 10 each, both sides ordinary accounts.
std::vector<TransactionValues> items(int n) {
  std::vector<TransactionValues> journal;
  for (int i = 1; i <= n; ++i) {
    journal.push_back(
        {"Item " + std::to_string(i), " 3", "10", "03-01-1986", "101", "2010"});
  }
  return journal;
}

std::string item_line(int n) {
  return padded(" " + std::to_string(n) + " ", 9) +
         padded("Item " + std::to_string(n), 30) + padded("10", 20) +
         "03-01-1986 3";
}

const std::string kAccountsLine =
    "         101  CASH IN BANK             2010 SALES";

TEST_F(ActivityReport, ScreenPagesHoldSixTransactions) {
  using Rows = std::vector<std::pair<int, std::string>>;
  struct Case {
    int transactions;
    Rows first_stop;  // at the first prompt on row 22
    Rows last_page;   // at "Hit Return to Continue"
  };
  const Case cases[] = {
      {5,
       {{5, item_line(1)},
        {6, kAccountsLine},
        {7, ""},
        {17, item_line(5)},
        {19, ""},
        {20, "TOTAL PLUS ACCTS = $ 50 // TOTAL MINUS ACCTS = $ 50"},
        {21, ""},
        {22, "Hit Return to Continue"}},
       {}},
      {6,
       {{5, item_line(1)},
        {20, item_line(6)},
        {21, kAccountsLine},
        {22, "<MORE> Hit RETURN to Continue"}},
       {{5, "TOTAL PLUS ACCTS = $ 60 // TOTAL MINUS ACCTS = $ 60"},
        {6, ""},
        {7, ""},
        {21, ""},
        {22, "Hit Return to Continue"}}},
      {7,
       {{20, item_line(6)}, {22, "<MORE> Hit RETURN to Continue"}},
       {{5, item_line(7)},
        {6, kAccountsLine},
        {7, ""},
        {8, "TOTAL PLUS ACCTS = $ 70 // TOTAL MINUS ACCTS = $ 70"},
        {9, ""},
        {10, ""},
        {22, "Hit Return to Continue"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.transactions);
    ProgramFixture run_fixture;
    Books run_books(run_fixture.folder.path());
    MasterValues values = master;
    values.transaction_count = std::to_string(c.transactions);
    run_books.write(values, standard_chart(), items(c.transactions));

    run_fixture.terminal.type("4S");
    EXPECT_THROW(run_transactions(run_fixture.context), ScriptEnded);
    // The heading stays on rows 1 to 4 of every page.
    EXPECT_EQ(run_fixture.row(1),
              "Activity Listing - ACME WIDGETS                     Date: "
              "03-07-1986");
    EXPECT_EQ(run_fixture.row(2),
              "TRANS    DESCRIPTION                   AMT                 "
              "DATE      CYCLE");
    EXPECT_EQ(run_fixture.row(3),
              "         + ACCOUNT                     - ACCOUNT");
    EXPECT_EQ(run_fixture.row(4), std::string(76, '-'));
    for (const auto& [n, text] : c.first_stop) {
      EXPECT_EQ(run_fixture.row(n), text) << "row " << n;
    }
    if (c.last_page.empty()) {
      continue;
    }
    run_fixture.terminal.type("4S\r");
    EXPECT_THROW(run_transactions(run_fixture.context), ScriptEnded);
    for (const auto& [n, text] : c.last_page) {
      EXPECT_EQ(run_fixture.row(n), text) << "row " << n;
    }
    EXPECT_EQ(run_fixture.row(1).substr(0, 16), "Activity Listing");
  }
}

TEST_F(ActivityReport, EmptyJournalShowsZeroTotalsInBalance) {
  write_journal({});
  type("4s");
  run_to_end_of_script();
  EXPECT_EQ(row(5), "TOTAL PLUS ACCTS = $ 0 // TOTAL MINUS ACCTS = $ 0");
  EXPECT_EQ(row(6), "");
  EXPECT_EQ(row(22), "Hit Return to Continue");

  type("4s\r");  // and back to the menu
  run_to_end_of_script();
  EXPECT_TRUE(row(3).starts_with("║** TRANSACTION **"));
}

TEST_F(ActivityReport, SideWithoutAnAccountAboveZeroIsLeftOutOfItsTotal) {
  struct Case {
    const char* plus_account;
    const char* minus_account;
    const char* totals;
    const char* balance;
  };
  const Case cases[] = {
      {"101", "", "TOTAL PLUS ACCTS = $ 10 // TOTAL MINUS ACCTS = $ 0",
       "** OUT OF BALANCE **"},
      {"", "101", "TOTAL PLUS ACCTS = $ 0 // TOTAL MINUS ACCTS = $ 10",
       "** OUT OF BALANCE **"},
      {"0", "-5", "TOTAL PLUS ACCTS = $ 0 // TOTAL MINUS ACCTS = $ 0", ""},
      {"101", "2010", "TOTAL PLUS ACCTS = $ 10 // TOTAL MINUS ACCTS = $ 10",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.plus_account) + "/" + c.minus_account);
    ProgramFixture run_fixture;
    MasterValues values = master;
    values.transaction_count = "1";
    Books(run_fixture.folder.path())
        .write(values, standard_chart(),
               {{"One", " 3", "10", "03-01-1986", c.plus_account,
                 c.minus_account}});
    run_fixture.terminal.type("4S");
    EXPECT_THROW(run_transactions(run_fixture.context), ScriptEnded);
    EXPECT_EQ(run_fixture.row(8), c.totals);
    EXPECT_EQ(run_fixture.row(9), c.balance);
  }
}

TEST_F(ActivityReport, TotalsAddEachAmountInDoublePrecision) {
  // Rounded to single precision first, 1.00000001 would be 1, and the
  // plus total would stay at 2^24 below the minus total.
  write_journal({{"Big", " 3", "16777216", "03-01-1986", "101", "2010"},
                 {"Tiny", " 3", "1.00000001", "03-01-1986", "101", ""},
                 {"Two", " 3", "2", "03-01-1986", "", "2010"}});
  type("4S");
  run_to_end_of_script();
  EXPECT_EQ(row(14),
            "TOTAL PLUS ACCTS = $ 1.677722E+07 // TOTAL MINUS ACCTS = $ "
            "1.677722E+07");
  EXPECT_EQ(row(15), "");
}

// Each amount is taken in double precision without the final rounding to
// single: an amount beyond the single range counts as it is, and only a
// total beyond the range (2^127, 1.7014118E+38) stops the report, on the
// transaction whose addition reaches it. A total below 2^-126 is 0.
TEST_F(ActivityReport, OnlyATotalBeyondTheNumberRangeStopsTheReport) {
  struct Case {
    std::vector<const char*> amounts;
    const char* totals;  // row 11 at the end, or empty for "Overflow"
    int rows_listed;     // the transactions listed before the end or stop
  };
  const Case cases[] = {
      {{"-1E38", "2E38"},
       "TOTAL PLUS ACCTS = $ 1E+38 // TOTAL MINUS ACCTS = $ 1E+38",
       2},
      {{"1E-38"}, "TOTAL PLUS ACCTS = $ 0 // TOTAL MINUS ACCTS = $ 0", 1},
      {{"1.7E38"},
       "TOTAL PLUS ACCTS = $ 1.7E+38 // TOTAL MINUS ACCTS = $ 1.7E+38",
       1},
      {{"1E38", "1E38", "-1E38"}, "", 2},
      {{"2E38", "-1E38"}, "", 1},  // the order of the amounts counts
      {{"-3E38", "6E38"}, "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amounts.front() + std::string(" ..."));
    ProgramFixture run_fixture;
    std::vector<TransactionValues> journal;
    for (const char* amount : c.amounts) {
      journal.push_back({"Item", " 3", amount, "03-01-1986", "101", "2010"});
    }
    MasterValues values = master;
    values.transaction_count = std::to_string(journal.size());
    Books(run_fixture.folder.path()).write(values, standard_chart(), journal);
    run_fixture.terminal.type("4S");
    std::optional<StopKind> stopped;
    try {
      run_transactions(run_fixture.context);
    } catch (const ScriptEnded&) {
    } catch (const ErrorStop& stop) {
      stopped = stop.kind();
    }
    const int after_listing = 5 + 3 * c.rows_listed;
    if (*c.totals == '\0') {
      EXPECT_EQ(stopped, StopKind::kOverflow);
      // The transaction whose amount overflowed the total is listed.
      EXPECT_TRUE(run_fixture.row(after_listing - 3)
                      .starts_with(" " + std::to_string(c.rows_listed) + " "));
      EXPECT_EQ(run_fixture.row(after_listing), "");
    } else {
      EXPECT_EQ(stopped, std::nullopt);
      EXPECT_EQ(run_fixture.row(after_listing), c.totals);
    }
  }
}

// The printer's bytes: lines end in CR LF; "|" marks the end of a line so
// that its trailing blanks show.
std::vector<std::uint8_t> printed(
    std::initializer_list<std::string_view> lines) {
  std::string bytes;
  for (std::string_view line : lines) {
    line.remove_suffix(1);
    bytes += line;
    bytes += "\r\n";
  }
  return bytes_of(bytes);
}

TEST_F(ActivityReport, PrinterGetsTheWholeListingInOneRun) {
  write_journal({
      {"Office rent", " 3", "1250.00", "03-01-1986", "3010", "101"},
      {"Sale", " 12", "75.5", "12-15-1985", "101", "2010"},
      // 999 is no account; 150 a deleted one, listed under its name.
      {"Old desk", " 3", "5", "03-06-1986", "999", "150"},
      {"Owner draw", " 3", "100", "03-07-1986", "0101", ""},
  });
  type("4xp");  // "x" is refused; "p" prints like "P"
  run_to_end_of_script();

  // The listing's bytes are tests/golden/activity_report.test.
  ASSERT_EQ(fixture.printer.listings.size(), 1U);
  EXPECT_EQ(beeps(), 1);

  // Meanwhile the screen shows only the box; then the menu is back.
  bool printing_shown = false;
  for (const Screen& shown : fixture.terminal.presented()) {
    printing_shown |=
        shown.row_text(10).find("│ Printing List") != std::string::npos;
  }
  EXPECT_TRUE(printing_shown);
  EXPECT_TRUE(row(3).starts_with("║** TRANSACTION **"));
}

// A damaged index entry stops the report where the scan of the index from
// its first record reaches it, however many look-ups came before: the
// transactions whose names are found ahead of the entry are listed, and
// nothing of the one whose look-up meets it.
TEST_F(ActivityReport, ADamagedIndexEntryStopsTheReportWhereTheScanReachesIt) {
  struct Case {
    const char* what;
    std::size_t offset;  // in TALLIX.key
    std::string damage;
    std::vector<TransactionValues> journal;
    StopKind stop;
    std::vector<std::pair<int, std::string>> rows;
  };
  const std::string first_accounts =
      "         101  CASH IN BANK             0201 PETTY CASH";
  const Case cases[] = {
      {"the record number of 2010's entry, met by the second transaction",
       55,
       "0    ",
       {{"Cash", " 3", "1", "03-01-1986", "101", "0201"},
        {"Rent", " 3", "2", "03-01-1986", "3010", "2010"}},
       StopKind::kBadRecordNumber,
       {{6, first_accounts}, {8, ""}, {9, ""}}},
      {"the number of 3010's entry, passed only by the look-up of 2010",
       40,
       "9E99 ",
       {{"Cash", " 3", "1", "03-01-1986", "101", "0201"},
        {"Back", " 3", "1", "03-01-1986", "0201", "101"},
        {"Sale", " 3", "3", "03-01-1986", "101", "2010"}},
       StopKind::kOverflow,
       {{6, first_accounts},
        {9, "         0201 PETTY CASH               101  CASH IN BANK"},
        {11, ""},
        {12, ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramFixture run_fixture;
    Books run_books(run_fixture.folder.path());
    master.transaction_count = std::to_string(c.journal.size());
    run_books.write(master, standard_chart(), c.journal);
    std::vector<std::uint8_t> index =
        file_bytes(run_fixture.folder / "B" / "TALLIX.key");
    std::copy(c.damage.begin(), c.damage.end(),
              index.begin() + static_cast<std::ptrdiff_t>(c.offset));
    write_file(run_fixture.folder / "B" / "TALLIX.key", index);

    run_fixture.terminal.type("4S");
    try {
      run_transactions(run_fixture.context);
      ADD_FAILURE() << "no error stop";
    } catch (const ErrorStop& stop) {
      EXPECT_EQ(stop.kind(), c.stop);
    }
    for (const auto& [n, text] : c.rows) {
      EXPECT_EQ(run_fixture.row(n), text) << "row " << n;
    }
    EXPECT_EQ(run_fixture.row(c.rows.back().first + 1), "");
  }
}

// The printer holds what was printed before an error stop, and only whole
// transactions: the report that meets a damaged index entry at transaction
// 3, through its plus or its minus account, has sent the heading and
// transactions 1 and 2 to LPT1.PRN, and nothing of transaction 3.
TEST_F(ActivityReport, AnErrorStopLeavesWholeTransactionsOnThePrinter) {
  struct Case {
    const char* what;
    TransactionValues third;
  };
  const Case cases[] = {
      {"the plus account's look-up",
       {"Sale", " 3", "3", "03-03-1986", "2010", "101"}},
      // 3010's entry lies ahead of the damaged one: its name is found.
      {"the minus account's look-up",
       {"Rent", " 3", "3", "03-03-1986", "3010", "2010"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramFixture run_fixture;
    Books run_books(run_fixture.folder.path());
    master.transaction_count = "3";
    run_books.write(master, standard_chart(),
                    {{"Cash", " 3", "1", "03-01-1986", "101", "0201"},
                     {"Back", " 3", "2", "03-02-1986", "0201", "101"},
                     c.third});
    // The record number of 2010's entry, the sixth, is damaged.
    std::vector<std::uint8_t> index =
        file_bytes(run_fixture.folder / "B" / "TALLIX.key");
    std::copy_n("0    ", 5, index.begin() + 55);
    write_file(run_fixture.folder / "B" / "TALLIX.key", index);
    write_file(run_fixture.folder / "LPT1.PRN",
               bytes_of("earlier listing\r\n"));

    FilePrinter printer(run_fixture.storage);
    ProgramContext context{run_fixture.console, run_fixture.storage, printer};
    run_fixture.terminal.type("4P");
    try {
      run_transactions(context);
      ADD_FAILURE() << "no error stop";
    } catch (const ErrorStop& stop) {
      EXPECT_EQ(stop.kind(), StopKind::kBadRecordNumber);
    }

    // clang-format off
    const std::vector<std::uint8_t> heading_and_two = printed({
        "earlier listing|",
        "\fActivity Listing - ACME WIDGETS                     Date: 03-07-1986|",
        "TRANS    DESCRIPTION                   AMT                 DATE      CYCLE|",
        "         + ACCOUNT                     - ACCOUNT|",
        "----------------------------------------------------------------------------|",
        " 1       Cash                          1                   03-01-1986 3 |",
        "         101  CASH IN BANK             0201 PETTY CASH      |",
        " |",
        " 2       Back                          2                   03-02-1986 3 |",
        "         0201 PETTY CASH               101  CASH IN BANK    |",
        " |",
    });
    // clang-format on
    const std::vector<std::uint8_t> on_paper =
        file_bytes(run_fixture.folder / "LPT1.PRN");
    EXPECT_EQ(std::string(on_paper.begin(), on_paper.end()),
              std::string(heading_and_two.begin(), heading_and_two.end()));
  }
}

}  // namespace
}  // namespace tallix::testing
