// The books are private on a machine of many users: whatever the programs
// create, the books, the backup of the master file and the printer file, is
// readable and writable by its owner only, under the common umask 022 that
// would leave it open to every user.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "e2e/bin_folder.hpp"
#include "e2e/e2e_screens.hpp"
#include "e2e/tmux_session.hpp"
#include "support/program_fixture.hpp"

namespace tallix::testing {
namespace {

namespace fs = std::filesystem;

// A field of the given width: Enter ends it unless the typing fills it.
void field(TmuxSession& session, PaneCursor where, std::string_view text,
           std::size_t width) {
  ASSERT_TRUE(session.wait_for_cursor(where));
  session.type(text);
  if (text.size() < width) {
    session.send_key("Enter");
  }
}

void set_up_acme(TmuxSession& session, bool over_books = false) {
  ASSERT_TRUE(session.wait_for_text("Enter your Selection"));
  session.type("1");
  if (over_books) {
    ASSERT_TRUE(session.wait_for_text("start new books (Y/N) - "));
    session.type("Y");
  }
  field(session, {2, 9}, "ACME", 32);
  field(session, {3, 9}, "", 5);
  field(session, {4, 31}, "", 2);  // the data files in this folder
  field(session, {5, 18}, "3", 2);
  ASSERT_TRUE(session.wait_for_pane(main_menu("ACME")));
}

TEST(PrivateBooks, EveryFileTheProgramsCreateIsTheOwnersOnly) {
  if (!TmuxSession::tmux_available()) {
    GTEST_SKIP() << "tmux is not installed";
  }
  TempFolder data;
  TmuxSession session(data.path(),
                      {"/bin/sh", "-c", "umask 022 && exec \"$0\"",
                       (kBinFolder / "tallix").string()},
                      {"TALLIX_PRINTER="});
  set_up_acme(session);

  // Two accounts, and the chart to the printer, which sorts the index.
  session.type("2");
  ASSERT_TRUE(session.wait_for_pane(account_menu("ACME")));
  session.type("1");
  for (const std::string_view number : {"101", "3010"}) {
    ASSERT_TRUE(session.wait_for_text(" Number: ]"));
    field(session, {2, 11}, number, 4);
    field(session, {2, 53}, "", 1);
    field(session, {4, 11}, "CASH", 16);
    field(session, {4, 42}, "0", 9);
  }
  field(session, {2, 11}, "", 4);
  ASSERT_TRUE(session.wait_for_pane(account_menu("ACME")));
  session.type("4");
  ASSERT_TRUE(session.wait_for_text("To (S)creen or (P)rinter - "));
  session.type("P");
  ASSERT_TRUE(session.wait_for_pane(account_menu("ACME")));
  session.type("X");
  ASSERT_TRUE(session.wait_for_pane(main_menu("ACME")));

  // One transaction, and the activity report to the printer.
  session.type("3");
  ASSERT_TRUE(session.wait_for_pane(transactions_menu("ACME")));
  session.type("1");
  ASSERT_TRUE(session.wait_for_text("Enter Cycle # - ? "));
  session.type("3");
  session.send_key("Enter");
  field(session, {4, 10}, "Rent", 20);
  field(session, {6, 10}, "10", 9);
  field(session, {6, 45}, "03-01-1986", 10);
  field(session, {8, 10}, "3010", 4);
  field(session, {10, 10}, "101", 4);
  field(session, {4, 10}, "", 20);
  ASSERT_TRUE(session.wait_for_pane(transactions_menu("ACME")));
  session.type("4");
  ASSERT_TRUE(session.wait_for_text("To (S)creen or (P)rinter - "));
  session.type("P");
  ASSERT_TRUE(session.wait_for_pane(transactions_menu("ACME")));
  session.type("X");
  ASSERT_TRUE(session.wait_for_pane(main_menu("ACME")));

  // Set-up again over counted books keeps the old master file aside.
  set_up_acme(session, true);
  session.type("X");
  ASSERT_EQ(session.wait_for_exit(), 0);

  std::map<std::string, mode_t> modes;
  for (const fs::directory_entry& entry : fs::directory_iterator(data.path())) {
    struct stat status {};
    ASSERT_EQ(::stat(entry.path().c_str(), &status), 0);
    modes[entry.path().filename().string()] = status.st_mode & 07777;
  }
  const std::map<std::string, mode_t> want = {
      {"AUDIT.LOG", 0600},   {"BUDGET.dat", 0600}, {"LPT1.PRN", 0600},
      {"TALLIX.dat", 0600},  {"TALLIX.key", 0600}, {"TLACTPW.BAK", 0600},
      {"TLACTPW.DAT", 0600}, {"TLajor.DAT", 0600}, {"TLtran.DAT", 0600},
      {"YTDAMT.dat", 0600},
  };
  EXPECT_EQ(modes, want);
}

}  // namespace
}  // namespace tallix::testing
