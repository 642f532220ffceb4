// The chart of accounts listing: the sort, the output question, the screen
// pages and the printer's bytes.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "accounts_fixture.hpp"
#include "common/devices/file_printer.hpp"
#include "common/devices/output_device.hpp"
#include "common/machine/error_stop.hpp"
#include "support/record_bytes.hpp"

namespace tallix::testing {
namespace {

// Fits only the default company of set_up_company() and the date the fixture's run shows.
const std::string kTitle =
    "Chart Of Accounts - ACME                             Date: 03-07-1986";
const std::string kRule(68, '-');
const std::string kHeads = "ACCT  NAME                   BALANCE        FLAG";

// One account line as the listing prints it: the stored fields at columns
// 1, 7, 30 and 45, then the mark or a blank.
std::string listed(const NewAccount& account) {
  // Capital and small D both bring the mark, a T does not. The mark starts at column 46, behind 5
  // + 1 + 16 + 7 + 10 + 5 + 1 columns.
  const bool deleted = account.flag == "D" || account.flag == "d";
  return padded(account.number, 5) + " " + padded(account.name, 16) +
         std::string(7, ' ') + padded(account.balance, 10) +
         std::string(5, ' ') + padded(account.flag, 1) +
         (deleted ? "**DELETED**" : " ");
}

// Both ends are included, so (17, 17) gives one account. The numbers have no leading zeros and
// rise in the order of the records.
std::vector<NewAccount> numbered_accounts(int first, int last) {
  std::vector<NewAccount> accounts;
  for (int number = first; number <= last; ++number) {
    accounts.push_back({std::to_string(number),
                        "Account " + std::to_string(number), "10.00", ""});
  }
  return accounts;
}

// Four rows, so the first account of a screen page stands on row 5.
std::vector<std::string> heading_rows() {
  return {kTitle, kRule, kHeads, kRule};
}

// Starts from a company without accounts; a test adds its own before it runs the program.
class AccountsChart : public AccountsProgram {
 protected:
  void SetUp() override { set_up_company(); }

  // Expects a single listing. The check does not end the test, so an empty list has to return an
  // empty text here instead of being indexed.
  std::string printed() const {
    const auto& listings = fixture.printer.listings;
    EXPECT_EQ(listings.size(), 1U);
    return listings.empty()
               ? std::string()
               : std::string(listings[0].begin(), listings[0].end());
  }
};

TEST_F(AccountsChart, SortsFirstThenAsksForTheOutput) {
  add_accounts({{"0300", "Later", "", ""}, {"12", "Earlier", "", ""}});
  fixture.terminal.type(
      "4"
      "q");
  run_to_the_next_key();

  // The message is gone by the time the run ends, so it is looked for among all screens presented
  // on the way.
  bool sorting_shown = false;
  for (const Screen& shown : fixture.terminal.presented()) {
    sorting_shown = sorting_shown || shown.row_text(10).starts_with(
                                         std::string(17, ' ') +
                                         "│  SORTING CHART OF ACCOUNTS  ");
  }
  EXPECT_TRUE(sorting_shown);
  EXPECT_EQ(fixture.row(10), std::string(17, ' ') +
                                 "│ To (S)creen or (P)rinter - " +
                                 std::string(22, ' ') + "│");
  // The box's edge is column 18 and the question's 27 characters fill columns 20 to 46, so the
  // answer goes to column 47.
  expect_cursor(10, 47);
  // A wrong key beeps and the question waits on.
  EXPECT_EQ(fixture.terminal.beeps(), 1);
  // An entry is five characters of account number and five of record number. The sort rewrites
  // 0300 as number text, " 300 ", and puts 12, stored second, first; two entries of 10 bytes and
  // 108 zeros make 128.
  EXPECT_EQ(file("TALLIX.key"),
            std::string(" 12   2   ") + " 300  1   " + std::string(108, '\0'));
}

TEST_F(AccountsChart, OnTheScreenInNumberOrderWithStoredFieldsAndMarks) {
  // Mixes a leading zero, a number used twice, a negative and an empty balance, and the flags T, D
  // and d.
  const std::vector<NewAccount> accounts = {{"0100", "Cash", "1500.00", ""},
                                            {"12", "Bank", "-3", "T"},
                                            {"2500", "Sales", "", "D"},
                                            {"12", "Bank two", "20", ""},
                                            {"7", "Petty cash", "5", "d"}};
  add_accounts(accounts);
  fixture.terminal.type(
      "4"
      "s");
  run_to_the_next_key();

  std::vector<std::string> rows = heading_rows();
  // The order goes by value, not by text: 7, 12, 12, 0100, 2500. Of the two accounts 12, the one
  // stored first (index 1) stays ahead of the later one (index 3).
  for (const int i : {4, 1, 3, 0, 2}) {
    rows.push_back(listed(accounts[static_cast<std::size_t>(i)]));
  }
  rows.resize(22);
  rows[21] = "Hit Return to Continue";
  expect_rows(rows);
  expect_cursor(22, 24);
  // Written out in full, these rows check the listing without leaning on listed(). Row 5 is the
  // first account, row 8 the fourth.
  EXPECT_EQ(fixture.row(5),
            "7     Petty cash             5              d**DELETED**");
  EXPECT_EQ(fixture.row(8), "0100  Cash                   1500.00");

  // A run ends when its keys are used up, so what follows the pause needs a fresh bench that plays
  // the same keys and one Return more.
  AccountsBench after;
  after.set_up_company();
  after.add_accounts(accounts);
  after.fixture.terminal.type(
      "4"
      "s"
      "\r");
  after.run_to_the_next_key();
  after.expect_rows(account_menu("ACME"));
}

TEST_F(AccountsChart, WithNoAccountsOnlyTheHeadingAndTheFinalPause) {
  // The capital S is taken like the small one. With nothing to list there is no page pause, just
  // the final one.
  fixture.terminal.type(
      "4"
      "S");
  run_to_the_next_key();
  std::vector<std::string> rows = heading_rows();
  rows.resize(22);
  rows[21] = "Hit Return to Continue";
  expect_rows(rows);
}

TEST_F(AccountsChart,
       TheScreenPausesAfterSixteenLinesAndClearsBelowTheHeading) {
  // One account more than a page holds: 16 lines fill rows 5 to 20 and the seventeenth has to wait
  // for Return.
  add_accounts(numbered_accounts(1, 17));
  fixture.terminal.type(
      "4"
      "s");
  run_to_the_next_key();
  std::vector<std::string> page = heading_rows();
  for (const NewAccount& account : numbered_accounts(1, 16)) {
    page.push_back(listed(account));
  }
  page.resize(22);
  // The page pause differs from the final one in its capitals and in its cursor, which stands
  // right behind the text at column 23, where the final pause leaves a blank and waits at 24.
  page[21] = "Hit RETURN to Continue";
  expect_rows(page);
  expect_cursor(22, 23);

  AccountsBench next;
  next.set_up_company();
  next.add_accounts(numbered_accounts(1, 17));
  next.fixture.terminal.type(
      "4"
      "s"
      "\r");
  next.run_to_the_next_key();
  std::vector<std::string> last_page = heading_rows();
  // The heading stays and the seventeenth account moves up to row 5; rows left over from the first
  // page would fail the comparison.
  last_page.push_back(listed(numbered_accounts(17, 17)[0]));
  last_page.resize(22);
  last_page[21] = "Hit Return to Continue";
  next.expect_rows(last_page);
}

// The page pause comes after the sixteenth line even if no account follows. The one Return answers
// it, and the final pause then stands under a bare heading.
TEST(AccountsChartScreen, ExactlySixteenLinesEndOnAClearedPage) {
  AccountsBench bench;
  bench.set_up_company();
  bench.add_accounts(numbered_accounts(1, 16));
  bench.fixture.terminal.type(
      "4"
      "s"
      "\r");
  bench.run_to_the_next_key();
  std::vector<std::string> rows = heading_rows();
  rows.resize(22);
  rows[21] = "Hit Return to Continue";
  bench.expect_rows(rows);
}

// 51 accounts, created from the highest number down, so that the sort has
// everything to do.
std::vector<NewAccount> fifty_one_accounts() {
  // Record n holds account 52 - n, so record 1 is account 51. The flags on 3 and 5 must agree with
  // printer_page_of_51().
  std::vector<NewAccount> accounts;
  for (int number = 51; number >= 1; --number) {
    accounts.push_back({std::to_string(number),
                        "Account " + std::to_string(number), "10.00",
                        number == 3 ? "D" : (number == 5 ? "T" : "")});
  }
  return accounts;
}

std::string printer_page_of_51() {
  std::string bytes = "\f" + kTitle + "\r\n" + kRule + "\r\n" + kHeads +
                      "\r\n" + kRule + "\r\n";
  for (int number = 1; number <= 51; ++number) {
    bytes +=
        listed({std::to_string(number), "Account " + std::to_string(number),
                "10.00", number == 3 ? "D" : (number == 5 ? "T" : "")}) +
        "\r\n";
  }
  return bytes;
}

TEST_F(AccountsChart, CapitalPStartsANewPageWithTheWholeHeadingAfter51Lines) {
  add_accounts(fifty_one_accounts());
  fixture.terminal.type(
      "4"
      "P");
  run_to_the_next_key();
  EXPECT_EQ(printed(), printer_page_of_51() + "\f" + kTitle + "\r\n" + kRule +
                           "\r\n" + kHeads + "\r\n" + kRule + "\r\n");
  // No pause for the printer: the menu is back.
  expect_rows(account_menu("ACME"));
  bool printing_shown = false;
  for (const Screen& shown : fixture.terminal.presented()) {
    printing_shown =
        printing_shown || shown.row_text(10).starts_with(std::string(17, ' ') +
                                                         "│ Printing List  ");
  }
  EXPECT_TRUE(printing_shown);
}

TEST_F(AccountsChart, SmallPRepeatsOnlyTheRulesAndColumnHeadsAfter51Lines) {
  add_accounts(fifty_one_accounts());
  fixture.terminal.type(
      "4"
      "p");
  run_to_the_next_key();
  EXPECT_EQ(printed(), printer_page_of_51() + kRule + "\r\n" + kHeads + "\r\n" +
                           kRule + "\r\n");
}

// Books whose account count is one more than the 4000 accounts of the
// index: the listing prints every account and then meets an index entry of
// zero bytes. What it printed is on the printer, as much as the listing of
// the same books with the right count prints in all.
TEST(AccountsChartPrinter, AnErrorStopLeavesWhatWasPrintedOnThePrinter) {
  std::string accounts;
  std::string index;
  // Record n gets number 4001 - n, from 4000 down to 1, and the index points to it in the same
  // unsorted order. The files are built as text and written whole, once for each count.
  for (int n = 1; n <= kMostAccounts; ++n) {
    const std::string number = std::to_string(kMostAccounts + 1 - n);
    accounts += account_record(number, "Account " + number, "10.00");
    index += index_record(number, record_number_text(n));
  }
  std::vector<std::vector<std::uint8_t>> printed;
  // The right count runs first, so printed[0] is the full listing that printed[1], cut off by the
  // stop, is measured against.
  for (const char* account_count : {"4000", "4001"}) {
    SCOPED_TRACE(account_count);
    AccountsBench bench;
    bench.set_up_company("", "", account_count);
    write_file(bench.fixture.folder / "TALLIX.dat", bytes_of(accounts));
    write_file(bench.fixture.folder / "TALLIX.key", bytes_of(index));
    // Replaces the fixture's own printer by one that writes LPT1.PRN, since the test is about the
    // bytes that reach the file.
    FilePrinter printer(bench.fixture.storage);
    ProgramContext context{bench.fixture.console, bench.fixture.storage,
                           printer};
    // No key follows the P, so the run with the right count ends in ScriptEnded once the menu asks
    // again, and stopped stays empty.
    bench.fixture.terminal.type("4P");
    std::optional<StopKind> stopped;
    try {
      run_accounts(context);
    } catch (const ScriptEnded&) {
    } catch (const ErrorStop& stop) {
      stopped = stop.kind();
    }
    EXPECT_EQ(stopped, account_count == std::string("4001")
                           ? std::optional(StopKind::kBadRecordNumber)
                           : std::nullopt);
    printed.push_back(file_bytes(bench.fixture.folder / "LPT1.PRN"));
  }
  // The listing has to be longer than four buffers, so that the comparison covers buffers sent
  // along the way as well as the rest still held at the stop.
  EXPECT_GT(printed[0].size(), PrinterDevice::kBufferSize * 4);
  // Compared inside EXPECT_TRUE so that a failure reports two sizes instead of dumping both
  // listings.
  EXPECT_TRUE(printed[0] == printed[1])
      << printed[0].size() << " bytes, and after the stop "
      << printed[1].size();
}

}  // namespace
}  // namespace tallix::testing
