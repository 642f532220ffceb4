// The account program as built, in a real terminal: a company set up with
// the set-up program, accounts typed in as a user would, and the chart
// listed on the screen and to the printer file.

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/tmux_session.hpp"
#include "support/program_fixture.hpp"

namespace tallix::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kBinFolder{TALLIX_BIN_DIR};

std::string padded(std::string_view text, std::size_t width) {
  std::string field(text);
  field.resize(width, ' ');
  return field;
}

std::string repeated(std::string_view glyph, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += glyph;
  }
  return text;
}

std::string framed(std::string_view inside) {
  return "\u2551" + padded(inside, 72) + "\u2551";
}

// The framed menu shared by the main menu and the account program.
PaneText menu(std::string_view banner,
              const std::vector<std::pair<int, std::string>>& options,
              std::string_view company_name) {
  std::vector<std::string> rows(kPaneRows);
  rows[1] = "\u2554" + repeated("\u2550", 27) + "  Tallixledger  " +
            repeated("\u2550", 29) + "\u2557";
  rows[2] = framed(banner);
  rows[3] = "\u2560" + repeated("\u2550", 72) + "\u2563";
  for (int row = 5; row <= 16; ++row) {
    rows[row - 1] = framed("");
  }
  for (const auto& [row, text] : options) {
    rows[row - 1] = framed(text);
  }
  rows[16] = "\u255a" + repeated("\u2550", 72) + "\u255d";
  rows[18] = std::string(21, ' ') + std::string(company_name);
  rows[19] = "                     Enter your Selection";
  return PaneText(rows);
}

PaneText main_menu() {
  return menu("** MAIN MENU **",
              {{6, "   <1>  Master File Setup"},
               {8, "   <2>  Account Setup"},
               {10, "   <3>  Transactions"},
               {16, "   <X>  Exit"}},
              "ACME");
}

PaneText account_menu() {
  return menu("** ACCT SETUP **",
              {{6, "   <1>  Enter a New Account"},
               {8, "   <2>  Display an Account"},
               {10, "   <3>  Change an Account"},
               {12, "   <4>  Print/Display Chart of Accts"},
               {16, "   <X>  Exit to Main Menu"}},
              "ACME");
}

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

std::string today() {
  const std::time_t now =
      std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[11] = {};
  std::strftime(text, sizeof text, "%m-%d-%Y", &local);
  return text;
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
  ASSERT_TRUE(session.wait_for_pane(main_menu()));
  session.type("2");
  ASSERT_TRUE(session.wait_for_pane(account_menu()));
  EXPECT_EQ(session.cursor(), (PaneCursor{20, 43}));

  session.type("1");
  enter_account(session, "0100", "", "Cash", "1500.00");
  enter_account(session, "12", "T", "Bank", "-3");
  enter_account(session, "2500", "D", "Sales", "");
  ASSERT_TRUE(session.wait_for_pane(entry_form()));
  session.send_key("Enter");
  ASSERT_TRUE(session.wait_for_pane(account_menu()));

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
  ASSERT_TRUE(session.wait_for_pane(account_menu()));

  // The same chart to the printer, which is the file LPT1.PRN here.
  session.type("4");
  ASSERT_TRUE(session.wait_for_text("To (S)creen or (P)rinter - "));
  session.type("P");
  ASSERT_TRUE(session.wait_for_pane(account_menu()));
  std::string expected = "\f" + title_line() + "\r\n" + kRule + "\r\n" +
                         kHeads + "\r\n" + kRule + "\r\n";
  for (const std::string& line : kListedAccounts) {
    expected += line + "\r\n";
  }
  EXPECT_EQ(file_bytes(data / "LPT1.PRN"), bytes_of(expected));
  EXPECT_TRUE(fs::exists(data / "B" / "TALLIX.dat"));
  EXPECT_EQ(file_bytes(data / "TLACTPW.DAT")[1], '3');

  // Out through the main menu.
  session.type("x");
  ASSERT_TRUE(session.wait_for_pane(main_menu()));
  session.type("x");
  EXPECT_EQ(session.wait_for_exit(), 0);
}

}  // namespace
}  // namespace tallix::testing
