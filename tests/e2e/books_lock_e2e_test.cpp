// Two programs on one set of books, in two real terminals: the one that
// writes the books holds them from its start to its end, and a second one
// started meanwhile says so, writes nothing and goes back to the main menu.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/bin_folder.hpp"
#include "e2e/e2e_books.hpp"
#include "e2e/e2e_screens.hpp"
#include "e2e/folder_bytes.hpp"
#include "e2e/tmux_session.hpp"
#include "support/program_fixture.hpp"

namespace tallix::testing {
namespace {

constexpr std::string_view kInUse =
    "** The books are in use by another program **";
constexpr std::string_view kHitAnyKey =
    " Hit any key to return to the Main Menu -";

class BooksLockEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::tmux_available()) {
      GTEST_SKIP() << "tmux is not installed";
    }
  }

  TmuxSession start(const std::string& program) const {
    return TmuxSession(data.path(), {(kBinFolder / program).string()},
                       {"TALLIX_PRINTER="});
  }

  // The refusal as the user sees it: the message in the prompt box, the
  // question on row 22, and nothing written.
  static void expect_refused(const TmuxSession& session) {
    ASSERT_TRUE(session.wait_for_row(22, kHitAnyKey));
    const PaneText pane = session.capture();
    EXPECT_EQ(pane.text_at(10, 20, 45), kInUse) << pane.dump();
    EXPECT_EQ(pane.text_at(9, 18, 1), "┌");
    EXPECT_EQ(pane.text_at(10, 69, 1), "│");
    EXPECT_EQ(session.cursor(), (PaneCursor{22, 42}));
  }

  TempFolder data;
};

TEST_F(BooksLockEndToEnd, ASecondWriterOnHeldBooksGoesBackToTheMainMenu) {
  write_books(data.path());
  TmuxSession accounts = start("accounts");
  ASSERT_TRUE(accounts.wait_for_pane(account_menu("ACME")));
  const FolderBytes books = folder_bytes(data.path());

  // The other writer, from the main menu of a second terminal: the main
  // menu itself only reads the books, and comes up while they are held.
  TmuxSession second = start("tallix");
  ASSERT_TRUE(second.wait_for_pane(main_menu("ACME")));
  second.type("3");
  expect_refused(second);
  second.send_key("Enter");
  ASSERT_TRUE(second.wait_for_pane(main_menu("ACME")));
  second.type("1");  // set-up too
  expect_refused(second);
  second.type("q");
  ASSERT_TRUE(second.wait_for_pane(main_menu("ACME")));
  EXPECT_EQ(folder_bytes(data.path()), books);

  // Once the first is back at the main menu, the books are free.
  accounts.type("X");
  ASSERT_TRUE(accounts.wait_for_pane(main_menu("ACME")));
  second.type("3");
  ASSERT_TRUE(second.wait_for_pane(transactions_menu("ACME")));
  // And now they are the second one's.
  accounts.type("2");
  expect_refused(accounts);
}

TEST_F(BooksLockEndToEnd, ThePeriodsProgramHoldsTheBooksAsTheOtherWritersDo) {
  write_books(data.path());
  TmuxSession periods = start("periods");
  ASSERT_TRUE(periods.wait_for_pane(periods_menu("ACME")));
  const FolderBytes books = folder_bytes(data.path());
  TmuxSession second = start("tallix");
  ASSERT_TRUE(second.wait_for_pane(main_menu("ACME")));
  second.type("2");
  expect_refused(second);
  second.send_key("Enter");
  ASSERT_TRUE(second.wait_for_pane(main_menu("ACME")));
  EXPECT_EQ(folder_bytes(data.path()), books);

  periods.type("X");
  ASSERT_TRUE(periods.wait_for_pane(main_menu("ACME")));
  second.type("2");
  ASSERT_TRUE(second.wait_for_pane(account_menu("ACME")));
  periods.type("5");
  expect_refused(periods);
}

TEST_F(BooksLockEndToEnd, AKilledWriterFreesTheBooks) {
  write_books(data.path());
  TmuxSession transactions = start("transactions");
  ASSERT_TRUE(transactions.wait_for_pane(transactions_menu("ACME")));
  const std::optional<pid_t> pid = transactions.program_pid();
  ASSERT_TRUE(pid.has_value());
  ASSERT_EQ(::kill(*pid, SIGKILL), 0);
  ASSERT_EQ(transactions.wait_for_exit(), 128 + SIGKILL);

  TmuxSession accounts = start("accounts");
  ASSERT_TRUE(accounts.wait_for_pane(account_menu("ACME")));
}

TEST_F(BooksLockEndToEnd, SetUpOnAFreshFolderHoldsItBeforeThereIsAMasterFile) {
  TmuxSession first = start("setup");
  ASSERT_TRUE(first.wait_for_cursor({2, 9}));
  const FolderBytes fresh = folder_bytes(data.path());

  TmuxSession second = start("setup");
  expect_refused(second);
  EXPECT_EQ(folder_bytes(data.path()), fresh);
  second.send_key("Enter");
  ASSERT_TRUE(second.wait_for_text("Enter your Selection"));

  // The first one goes on undisturbed and saves.
  first.type("ACME");
  first.send_key("Enter");
  first.send_key("Enter");
  first.send_key("Enter");
  first.send_key("Enter");
  ASSERT_TRUE(first.wait_for_pane(main_menu("ACME")));
  EXPECT_EQ(file_bytes(data / "TLACTPW.DAT")[35], 'A');
}

}  // namespace
}  // namespace tallix::testing
