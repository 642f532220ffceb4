// The account program as built, in a real terminal: a company set up with
// the set-up program, accounts typed in as a user would, and the chart
// listed on the screen and to the printer file.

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

// The entry form before anything is typed.
PaneText entry_form() {
  std::vector<std::string> rows(kPaneRows);
  rows[1] = " Number: ]    [        Type: ]         [     Flag: ] [";
  rows[3] = " Name:   ]                [   Beg. Bal: ]         [";
  rows[19] =
      "# - 0001-1000 Assets//1001-2000 Liability//2001-3000 Income//"
      "3001-4000 Expense";
  rows[20] = "Flag - (D)elete // (T)itle";
  return PaneText(rows);
}

const std::string kRule(68, '-');
const std::string kHeads = "ACCT  NAME                   BALANCE        FLAG";

// The three accounts in number order, as the listing prints them.
const std::vector<std::string> kListedAccounts = {
    "12    Bank                   -3             T ",
    "0100  Cash                   1500.00          ",
    "2500  Sales                                 D**DELETED**",
};

std::string title_line() {
  return "Chart Of Accounts - " + padded("ACME", 32) + " Date: " + today();
}

class AccountsEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::tmux_available()) {
      GTEST_SKIP() << "tmux is not installed: the end-to-end tests drive the "
                      "programs in a tmux pane";
    }
    fs::create_directory(data / "B");
  }

  // Types an account into the entry form, the way a user fills it in: the
  // four-key number and the one-key flag end by themselves.
  void enter_account(TmuxSession& session, std::string_view number,
                     std::string_view flag, std::string_view name,
                     std::string_view balance) {
    ASSERT_TRUE(session.wait_for_pane(entry_form()));
    session.type(number);
    if (number.size() < 4) {
      session.send_key("Enter");
    }
    ASSERT_TRUE(session.wait_for_cursor({2, 53}));
    if (flag.empty()) {
      session.send_key("Enter");
    } else {
      session.type(flag);
    }
    ASSERT_TRUE(session.wait_for_cursor({4, 11}));
    session.type(name);
    session.send_key("Enter");
    ASSERT_TRUE(session.wait_for_cursor({4, 42}));
    session.type(balance);
    session.send_key("Enter");
  }

  TempFolder data;
};

TEST_F(AccountsEndToEnd, SetUpEnterAccountsAndListTheChart) {
  TmuxSession session(data.path(), {(kBinFolder / "setup").string()},
                      {"TALLIX_PRINTER="});
  // The set-up form: company, no password, drive B:, cycle 3.
  ASSERT_TRUE(session.wait_for_cursor({2, 9}));
  session.type("ACME");
  session.send_key("Enter");
  ASSERT_TRUE(session.wait_for_cursor({3, 9}));
  session.send_key("Enter");
  ASSERT_TRUE(session.wait_for_cursor({4, 31}));
  session.type("B:");
  ASSERT_TRUE(session.wait_for_cursor({5, 18}));
  session.type("3");
  session.send_key("Enter");

  // The main menu, and from it the account program.
  ASSERT_TRUE(session.wait_for_pane(main_menu("ACME")));
  session.type("2");
  ASSERT_TRUE(session.wait_for_pane(account_menu("ACME")));
  EXPECT_EQ(session.cursor(), (PaneCursor{20, 43}));

  session.type("1");
  enter_account(session, "0100", "", "Cash", "1500.00");
  enter_account(session, "12", "T", "Bank", "-3");
  enter_account(session, "2500", "D", "Sales", "");
  ASSERT_TRUE(session.wait_for_pane(entry_form()));
  session.send_key("Enter");
  ASSERT_TRUE(session.wait_for_pane(account_menu("ACME")));

  // The chart on the screen, sorted by number, with the final pause.
  session.type("4");
  ASSERT_TRUE(session.wait_for_text("To (S)creen or (P)rinter - "));
  session.type("s");
  std::vector<std::string> rows(kPaneRows);
  rows[0] = title_line();
  rows[1] = kRule;
  rows[2] = kHeads;
  rows[3] = kRule;
  for (std::size_t i = 0; i < kListedAccounts.size(); ++i) {
    std::string line = kListedAccounts[i];
    while (line.back() == ' ') {
      line.pop_back();
    }
    rows[4 + i] = line;
  }
  rows[21] = "Hit Return to Continue";
  ASSERT_TRUE(session.wait_for_pane(PaneText(rows)));
  EXPECT_EQ(session.cursor(), (PaneCursor{22, 24}));
  session.send_key("Enter");
  ASSERT_TRUE(session.wait_for_pane(account_menu("ACME")));

  // The same chart to the printer, which is the file LPT1.PRN here.
  session.type("4");
  ASSERT_TRUE(session.wait_for_text("To (S)creen or (P)rinter - "));
  session.type("P");
  ASSERT_TRUE(session.wait_for_pane(account_menu("ACME")));
  std::string expected(1, '\f');
  expected +=
      title_line() + "\r\n" + kRule + "\r\n" + kHeads + "\r\n" + kRule + "\r\n";
  for (const std::string& line : kListedAccounts) {
    expected += line + "\r\n";
  }
  EXPECT_EQ(file_bytes(data / "LPT1.PRN"), bytes_of(expected));
  EXPECT_TRUE(fs::exists(data / "B" / "TALLIX.dat"));
  EXPECT_EQ(file_bytes(data / "TLACTPW.DAT")[1], '3');

  // Out through the main menu.
  session.type("x");
  ASSERT_TRUE(session.wait_for_pane(main_menu("ACME")));
  session.type("x");
  EXPECT_EQ(session.wait_for_exit(), 0);
}

}  // namespace
}  // namespace tallix::testing
