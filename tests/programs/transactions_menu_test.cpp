// The transaction program's start: sign-on, the files it opens at each
// re-start point, and its menu.

#include <gtest/gtest.h>

#include "programs/transactions_books.hpp"

namespace tallix::testing {
namespace {

// Scripted keys drive the transaction program from sign-on to its menu and out again, and the
// tests compare what it leaves on the screen, in its result and in its list of file calls. Books
// and keys must be in place before the run, since nothing is added while it goes on. A run ends
// either with a result naming the program to start next, or with ScriptEnded when the keys give
// out while the menu still waits. The frame below is the menu expected in that second case.
const char* const kMenuFrame[] = {
    "",
    "╔═══════════════════════════  Tallixledger  "
    "═════════════════════════════╗",
    "║** TRANSACTION **                                                       "
    "║",
    "╠════════════════════════════════════════════════════════════════════════"
    "╣",
    "║                                                                        "
    "║",
    "║   <1>  Enter Transactions                                              "
    "║",
    "║                                                                        "
    "║",
    "║   <2>  Display a Transaction                                           "
    "║",
    "║                                                                        "
    "║",
    "║   <3>  Change a Transaction                                            "
    "║",
    "║                                                                        "
    "║",
    "║   <4>  Print/Display Activity Report                                   "
    "║",
    "║                                                                        "
    "║",
    "║   <5>  Enter Auto-Journal Transactions                                 "
    "║",
    "║                                                                        "
    "║",
    "║   <X>  Exit to Main Menu                                               "
    "║",
    "╚════════════════════════════════════════════════════════════════════════"
    "╝",
};

using TransactionsMenu = TransactionsTest;

TEST_F(TransactionsMenu, DrawsTheMenuAndBeepsAtKeysNotOffered) {
  books.write(MasterValues{});
  // Five typed characters and the two special keys pressed after them make seven refusals, hence
  // the seven beeps expected at the end.
  type("60E\r\x1b");
  fixture.terminal.press(KeyResult(key::Scan::F1));
  fixture.terminal.press(KeyResult(key::Scan::Up));
  run_to_end_of_script();

  // Screen rows count from 1 and the array from 0, so row 3, the title, is kMenuFrame[2].
  for (int n = 1; n <= 17; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(row(n), kMenuFrame[n - 1]);
  }
  EXPECT_EQ(row(19), std::string(21, ' ') + "ACME WIDGETS");
  EXPECT_EQ(row(20), std::string(21, ' ') + "Enter your Selection");
  EXPECT_EQ(fixture.screen().cursor().row, 20);
  EXPECT_EQ(fixture.screen().cursor().column, 43);
  EXPECT_EQ(beeps(), 7);
}

TEST_F(TransactionsMenu, XAndLowerCaseXHandOverToTheMainMenu) {
  for (const char* key : {"X", "x"}) {
    SCOPED_TRACE(key);
    // Each key gets its own folder, screen and script, so the second pass can't pass on what the
    // first one left.
    ProgramFixture again;
    Books(again.folder.path()).write(MasterValues{});
    again.terminal.type(key);
    const RunResult hand_over = run_transactions(again.context);
    // This must stop the test on failure, because the next line dereferences the result.
    ASSERT_TRUE(hand_over.has_value());
    EXPECT_EQ(hand_over->program, "tallix.exe");
    EXPECT_EQ(again.row(20), "");  // the screen is cleared
  }
}

TEST_F(TransactionsMenu, WrongPasswordIsRefusedAndTheRightOneSignsOn) {
  MasterValues master;
  master.password = "pw";
  books.write(master);
  type("pw\r");  // without its trailing blanks: refused
  const RunResult refused = run();
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->program, "tallix.exe");
  const Screen& shown = fixture.terminal.presented().back();
  EXPECT_EQ(shown.row_text(14).substr(19, 22), "** Invalid Password **");

  ProgramFixture again;
  Books(again.folder.path()).write(master);
  // The password fills five places: "pw" and three blanks sign on with no Return. The keys then
  // run out at the menu, hence ScriptEnded.
  again.terminal.type("pw   ");
  EXPECT_THROW(run_transactions(again.context), ScriptEnded);
  EXPECT_EQ(again.row(3), kMenuFrame[2]);
}

TEST_F(TransactionsMenu, OpensTheFilesInOrderAtEveryRestart) {
  books.write(MasterValues{});
  RecordingStorage storage(fixture.storage);
  // The context is built here so that the program's file calls pass through the recorder.
  ProgramContext context{fixture.console, storage, fixture.printer};
  type("20\rX");  // display, straight back to the menu, exit
  run_transactions(context);

  const std::vector<std::string> pass = {
      "open TLACTPW.DAT", "open B/TALLIX.dat read only",
      "open B/TALLIX.key read only", "open B/TLajor.DAT", "open B/TLtran.DAT",
      // the closed cycles, read whole
      "open B/CYCLES.dat read only"};
  // Sign-on opens the master file once, then the full pass runs at the start and again after the
  // display: 1 + 6 + 6 = 13 opens. Leaving with X adds none.
  std::vector<std::string> expected = {"open TLACTPW.DAT"};  // sign-on
  expected.insert(expected.end(), pass.begin(), pass.end());
  expected.insert(expected.end(), pass.begin(), pass.end());
  EXPECT_EQ(storage.only("open"), expected);
  EXPECT_TRUE(storage.only("write").empty());
}

TEST_F(TransactionsMenu, WithoutMasterFileEveryPasswordIsRefused) {
  // Five blanks fill the password, and no books were written beforehand.
  type("     ");
  const RunResult refused = run();
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->program, "tallix.exe");
}

}  // namespace
}  // namespace tallix::testing
