// A day's bookkeeping with the programs as built, in a real terminal: the
// company set up, its accounts entered, the day's transactions typed in
// (a title account tried on each side), one of them corrected, and the
// activity report shown on the screen and sent to the printer file.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/bin_folder.hpp"
#include "e2e/e2e_screens.hpp"
#include "e2e/tmux_session.hpp"
#include "support/program_fixture.hpp"
#include "support/text.hpp"

namespace tallix::testing {
namespace {

namespace fs = std::filesystem;

// The report's lines as the printer gets them; "|" marks where each ends,
// so that its trailing blanks show. The screen shows the same lines.
std::vector<std::string> report_lines() {
  // clang-format off
  return {
      "Activity Listing - ACME WIDGETS                     Date: " + today() + "|",
      "TRANS    DESCRIPTION                   AMT                 DATE      CYCLE|",
      "         + ACCOUNT                     - ACCOUNT|",
      repeated("-", 76) + "|",
      " 1       Office rent                   1250.00             03-01-1986 3 |",
      "         3010 RENT EXPENSE             101  CASH IN BANK    |",
      " |",
      " 2       Opening balance               5000                03-01-1986 3 |",
      "         101  CASH IN BANK             100  CURRENT ASSETS  |",
      " |",
      " 3       Cash sales                    75.50               03-05-1986 3 |",
      "         101  CASH IN BANK             2010 SALES           |",
      " |",
      "TOTAL PLUS ACCTS = $ 6325.5 // TOTAL MINUS ACCTS = $ 6325.5 |",
      " |",
  };
  // clang-format on
}

std::string without_end_mark(std::string line) {
  line.pop_back();
  while (!line.empty() && line.back() == ' ') {
    line.pop_back();
  }
  return line;
}

class TransactionsEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::tmux_available()) {
      GTEST_SKIP() << "tmux is not installed: the end-to-end tests drive the "
                      "programs in a tmux pane";
    }
    fs::create_directory(data / "B");
  }

  // A field of the given width: Enter ends it unless the typing fills it.
  static void field(TmuxSession& session, std::string_view text,
                    std::size_t width) {
    session.type(text);
    if (text.size() < width) {
      session.send_key("Enter");
    }
  }

  static void enter_account(TmuxSession& session, std::string_view number,
                            std::string_view flag, std::string_view name) {
    ASSERT_TRUE(session.wait_for_text(" Number: ]"));
    ASSERT_TRUE(session.wait_for_cursor({2, 11}));
    field(session, number, 4);
    ASSERT_TRUE(session.wait_for_cursor({2, 53}));
    field(session, flag, 1);
    ASSERT_TRUE(session.wait_for_cursor({4, 11}));
    field(session, name, 16);
    ASSERT_TRUE(session.wait_for_cursor({4, 42}));
    field(session, "0", 9);
  }

  // Description, amount and date of a transaction on the form.
  static void describe(TmuxSession& session, std::string_view description,
                       std::string_view amount, std::string_view date) {
    ASSERT_TRUE(session.wait_for_cursor({4, 10}));
    field(session, description, 20);
    ASSERT_TRUE(session.wait_for_cursor({6, 10}));
    field(session, amount, 9);
    ASSERT_TRUE(session.wait_for_cursor({6, 45}));
    field(session, date, 10);
    ASSERT_TRUE(session.wait_for_cursor({8, 10}));
  }

  TempFolder data;
};

TEST_F(TransactionsEndToEnd, ADaysWorkFromSetUpToTheActivityReport) {
  TmuxSession session(data.path(), {(kBinFolder / "tallix").string()},
                      {"TALLIX_PRINTER="});

  // The company: a password of five keys, data on drive B:, cycle 3.
  ASSERT_TRUE(session.wait_for_text("Enter your Selection"));
  session.type("1");
  ASSERT_TRUE(session.wait_for_cursor({2, 9}));
  field(session, "ACME WIDGETS", 32);
  ASSERT_TRUE(session.wait_for_cursor({3, 9}));
  session.type("tally");
  ASSERT_TRUE(session.wait_for_cursor({4, 31}));
  session.type("B:");
  ASSERT_TRUE(session.wait_for_cursor({5, 18}));
  field(session, "3", 2);
  ASSERT_TRUE(session.wait_for_pane(main_menu("ACME WIDGETS")));

  // The chart of accounts, with one title account.
  session.type("2");
  ASSERT_TRUE(session.wait_for_text("Enter Password - "));
  session.type("tally");
  ASSERT_TRUE(session.wait_for_pane(account_menu("ACME WIDGETS")));
  session.type("1");
  enter_account(session, "101", "", "CASH IN BANK");
  enter_account(session, "100", "T", "CURRENT ASSETS");
  enter_account(session, "2010", "", "SALES");
  enter_account(session, "3010", "", "RENT EXPENSE");
  ASSERT_TRUE(session.wait_for_cursor({2, 11}));
  session.send_key("Enter");
  ASSERT_TRUE(session.wait_for_pane(account_menu("ACME WIDGETS")));
  session.type("X");
  ASSERT_TRUE(session.wait_for_pane(main_menu("ACME WIDGETS")));

  // The transactions of the day.
  session.type("3");
  ASSERT_TRUE(session.wait_for_text("Enter Password - "));
  session.type("tally");
  ASSERT_TRUE(session.wait_for_pane(transactions_menu("ACME WIDGETS")));
  session.type("1");
  ASSERT_TRUE(session.wait_for_text("Enter Cycle # - ? "));
  field(session, "3", 80);

  describe(session, "Office rent", "1250.00", "03-01-1986");
  EXPECT_EQ(session.capture().row(4),
            " Descr: ]Office rent         [      Trans #  1   [");
  session.type("3010");
  ASSERT_TRUE(session.wait_for_cursor({10, 10}));
  field(session, "101", 4);

  // A title account is refused on the plus side and taken on the minus side.
  describe(session, "Opening balance", "5000", "03-01-1986");
  field(session, "100", 4);
  ASSERT_TRUE(session.wait_for_row(8, " + Acct ]100 [   ]**TITLE**SSETS  ["));
  EXPECT_EQ(session.cursor(), (PaneCursor{8, 10}));
  field(session, "101", 4);
  ASSERT_TRUE(session.wait_for_cursor({10, 10}));
  field(session, "100", 4);

  describe(session, "Cash sale", "75.50", "03-05-1986");
  field(session, "101", 4);
  ASSERT_TRUE(session.wait_for_cursor({10, 10}));
  session.type("2010");
  ASSERT_TRUE(session.wait_for_cursor({4, 10}));
  EXPECT_TRUE(session.wait_for_row(
      4, " Descr: ]                    [      Trans # ]    ["));
  session.send_key("Enter");
  ASSERT_TRUE(session.wait_for_pane(transactions_menu("ACME WIDGETS")));

  // One of them corrected: a new description, everything else kept.
  session.type("3");
  ASSERT_TRUE(session.wait_for_text("Enter the Transaction # (0 to end) - ? "));
  field(session, "3", 80);
  ASSERT_TRUE(session.wait_for_row(22, " Correct One (Y/N) -"));
  EXPECT_EQ(session.capture().row(6),
            "    Amt ]75.50" + std::string(24, ' ') + "Date ]03-05-1986[");
  session.type("Y");
  ASSERT_TRUE(session.wait_for_cursor({4, 10}));
  field(session, "Cash sales", 20);
  for (int empty_field = 0; empty_field < 4; ++empty_field) {
    session.send_key("Enter");
  }
  ASSERT_TRUE(session.wait_for_text("Is this an AJ Transaction (Y/N) -"));
  session.type("N");
  ASSERT_TRUE(session.wait_for_text("Enter the Transaction # (0 to end) - ? "));
  field(session, "0", 80);
  ASSERT_TRUE(session.wait_for_pane(transactions_menu("ACME WIDGETS")));

  // The activity report on the screen.
  session.type("4");
  ASSERT_TRUE(session.wait_for_text("To (S)creen or (P)rinter - "));
  session.type("S");
  std::vector<std::string> rows(kPaneRows);
  const std::vector<std::string> lines = report_lines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    rows[i] = without_end_mark(lines[i]);
  }
  rows[21] = "Hit Return to Continue";
  ASSERT_TRUE(session.wait_for_pane(PaneText(rows)));
  EXPECT_EQ(session.cursor(), (PaneCursor{22, 24}));
  session.send_key("Enter");
  ASSERT_TRUE(session.wait_for_pane(transactions_menu("ACME WIDGETS")));

  // And to the printer, which is the file LPT1.PRN here.
  session.type("4");
  ASSERT_TRUE(session.wait_for_text("To (S)creen or (P)rinter - "));
  session.type("P");
  ASSERT_TRUE(session.wait_for_pane(transactions_menu("ACME WIDGETS")));
  std::string expected = "\f";
  for (std::string line : lines) {
    line.pop_back();
    expected += line + "\r\n";
  }
  const std::vector<std::uint8_t> printed = file_bytes(data / "LPT1.PRN");
  EXPECT_EQ(std::string(printed.begin(), printed.end()), expected);

  // The day's work is on file: three transactions, none in the copies.
  EXPECT_EQ(file_bytes(data / "TLACTPW.DAT")[21], '3');
  EXPECT_TRUE(file_bytes(data / "B" / "TLajor.DAT").empty());

  session.type("x");
  ASSERT_TRUE(session.wait_for_pane(main_menu("ACME WIDGETS")));
  session.type("x");
  EXPECT_EQ(session.wait_for_exit(), 0);
  const PaneText pane = session.capture();
  EXPECT_FALSE(pane.contains("Sanitizer") || pane.contains("runtime error"))
      << pane.dump();
}

}  // namespace
}  // namespace tallix::testing
