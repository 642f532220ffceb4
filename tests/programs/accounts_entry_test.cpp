// Enter a New Account: the form, the range check, saving, and the full chart.

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "accounts_fixture.hpp"

namespace tallix::testing {
namespace {

// Scripts keystrokes into the account program and checks the entry form on screen, the cursor and
// the bytes that reach the data, key and master files. The order is fixed: set_up_company writes
// the master record, the keys are typed, run_to_the_next_key runs until the script is used up, and
// then the results are read. The leading "1" of a script picks the form from the menu. Expected
// screens come from the row constants through entry_form. Tables of cases make a new AccountsBench
// for each case, so no file, beep or screen carries over.
const std::string kNumberRow =
    " Number: ]    [        Type: ]         [     Flag: ] [";
const std::string kNameRow =
    " Name:   ]                [   Beg. Bal: ]         [";
const std::string kRangeHelp =
    "# - 0001-1000 Assets//1001-2000 Liability//2001-3000 Income//"
    "3001-4000 Expense";
const std::string kFlagHelp = "Flag - (D)elete // (T)itle";

// Index 0 is screen row 1, since expect_rows adds one: the number row lands on row 2, the name row
// on row 4. Rows left empty are expected blank, and the size of 23 takes in the message rows 22
// and 23.
std::vector<std::string> entry_form() {
  std::vector<std::string> rows(23);
  rows[1] = kNumberRow;
  rows[3] = kNameRow;
  rows[19] = kRangeHelp;
  rows[20] = kFlagHelp;
  return rows;
}

// The latest screen shown with this text at the start of the row.
const Screen* shown_with(const ProgramFixture& fixture, int row,
                         std::string_view text) {
  const std::deque<Screen>& shown = fixture.terminal.presented();
  // Newest first, so a text shown several times gives its last screen. Without a match the result
  // is null, and the caller has to assert before using it.
  for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
    if (it->row_text(row).starts_with(text)) {
      return &*it;
    }
  }
  return nullptr;
}

class AccountsEntry : public AccountsProgram {
 protected:
  void SetUp() override { set_up_company(); }
};

// With "1" alone the script ends at the first field. " Number: ]" takes ten columns, so the cursor
// waits in column 11.
TEST_F(AccountsEntry, FormWithHelpLinesAndTheCursorInTheNumberField) {
  fixture.terminal.type("1");
  run_to_the_next_key();
  expect_rows(entry_form());
  expect_cursor(2, 11);
  EXPECT_EQ(fixture.screen().cursor().start_line, 0);
  EXPECT_EQ(fixture.screen().cursor().stop_line, 7);
}

// The first "1" goes to the menu and 1500 fills the field. 1500 lies in 1001-2000, hence
// LIABILITY, and the cursor moves on to the one-cell flag field in column 53.
TEST_F(AccountsEntry, TheTypeWordFollowsTheNumberAndTypedTextIsBright) {
  fixture.terminal.type("11500");  // four keys end the number field
  run_to_the_next_key();
  EXPECT_EQ(fixture.row(2),
            " Number: ]1500[        Type: ]LIABILITY[     Flag: ] [");
  expect_cursor(2, 53);
  // The first and last cells of the number and of the type word; the bracket in column 15 and the
  // label in column 24 must stay normal.
  for (const int column : {11, 14, 31, 39}) {
    EXPECT_EQ(fixture.screen().cell(2, column).colours, kHighlightColours)
        << column;
  }
  EXPECT_EQ(fixture.screen().cell(2, 15).colours, kNormalColours);
  EXPECT_EQ(fixture.screen().cell(2, 24).colours, kNormalColours);
}

TEST_F(AccountsEntry, AnAccountIsSavedAsTypedAndTheNextFormFollows) {
  fixture.terminal.type("1");
  fixture.terminal.type("0100");  // ends by itself
  fixture.terminal.type("\r");    // no flag
  fixture.terminal.type("Cash\r");
  fixture.terminal.type("1500.00\r");
  run_to_the_next_key();

  // The saving message is already gone when the program waits again, so it is looked up among the
  // screens shown earlier.
  const Screen* saving = shown_with(fixture, 22, "--- Saving ---");
  ASSERT_NE(saving, nullptr);
  EXPECT_EQ(saving->cell(22, 1).colours, kNormalColours);
  EXPECT_TRUE(saving->row_text(4).starts_with(
      " Name:   ]Cash            [   Beg. Bal: ]1500.00  ["));
  // A fresh form for the next account.
  expect_rows(entry_form());
  expect_cursor(2, 11);
  EXPECT_EQ(stored_account_count(), 1.0F);
  // The 42 characters are number 5, name 16, balance 10, flag 1 and a "0" padded to 10.
  EXPECT_EQ(file("TALLIX.dat").substr(0, 42),
            "0100 Cash            1500.00    0         ");
  // A key record is ten characters: the number as typed, padded to 5, then the account's record
  // number, also 5 wide.
  EXPECT_EQ(file("TALLIX.key").substr(0, 10), "0100  1   ");
}

TEST(AccountsEntryBalance, ABalanceThatIsNoPlainDecimalIsBlankedAndAskedAgain) {
  for (const char* refused :
       {"1,800.00", "$64.00", "1.250,00", "12 3", "1E3", "-", ".", "5-"}) {
    SCOPED_TRACE(refused);
    AccountsBench bench;
    bench.set_up_company();
    // The "1" opens the form, 0100 fills the number field and the first Enter leaves the flag
    // empty. Only the balance is refused, so the name stays on screen.
    bench.fixture.terminal.type("10100\rCash\r" + std::string(refused) + "\r");
    bench.run_to_the_next_key();
    EXPECT_EQ(bench.fixture.terminal.beeps(), 1);
    EXPECT_EQ(bench.fixture.row(4),
              " Name:   ]Cash            [   Beg. Bal: ]         [");
    bench.expect_cursor(4, 42);
    EXPECT_EQ(bench.file("TALLIX.dat"), "");
  }
  // The next answer is taken as typed; so is none at all.
  for (const char* taken : {" -18.5", ""}) {
    SCOPED_TRACE(taken);
    AccountsBench bench;
    bench.set_up_company();
    bench.fixture.terminal.type("10100\rCash\r1,800.00\r" + std::string(taken) +
                                "\r");
    bench.run_to_the_next_key();
    // The one beep belongs to 1,800.00; the second answer adds none.
    EXPECT_EQ(bench.fixture.terminal.beeps(), 1);
    EXPECT_EQ(bench.file("TALLIX.dat").substr(0, 42),
              "0100 Cash            " + padded(taken, 10) + " 0         ");
  }
}

// Keys shorter than the field need their own Enter; four characters end it by themselves, so an
// Enter there would go on to the next question.
struct RefusedNumber {
  std::string keys;
  std::string left_on_screen;
};

// Two blanks are an answer and are refused, unlike a bare Enter, which leaves the form. 0.4 falls
// below 1, and 9E99 is far above 4000.
TEST(AccountsEntryRange, NumbersOutside1To4000BeepAndAreAskedAgain) {
  const RefusedNumber cases[] = {
      {"0\r", "0"},     {"-1\r", "-1"}, {"4001", "4001"},
      {"abc\r", "abc"}, {"  \r", ""},   {"9E99", "9E99"},  // no overflow
      {"0.4\r", "0.4"},
  };
  for (const RefusedNumber& c : cases) {
    SCOPED_TRACE(c.keys);
    AccountsBench bench;
    bench.set_up_company();
    bench.fixture.terminal.type("1" + c.keys);
    bench.run_to_the_next_key();
    EXPECT_EQ(bench.fixture.terminal.beeps(), 1);
    bench.expect_cursor(2, 11);
    // What is not typed over stays on the screen.
    EXPECT_EQ(bench.fixture.row(2), " Number: ]" + padded(c.left_on_screen, 4) +
                                        kNumberRow.substr(14));
    EXPECT_EQ(bench.file("TALLIX.dat"), "");
  }
}

TEST_F(AccountsEntry, ARefusedNumberIsTypedOverAndTextAfterDigitsIsKept) {
  fixture.terminal.type("14001");  // refused
  fixture.terminal.type("7\r");    // over the "4": the screen shows 7001
  run_to_the_next_key();
  EXPECT_EQ(fixture.terminal.beeps(), 1);
  // ASSET shows that the number is taken from the key typed, 7, and not from the 7001 left on the
  // screen, which would be out of range.
  EXPECT_EQ(fixture.row(2),
            " Number: ]7001[        Type: ]ASSET    [     Flag: ] [");

  AccountsBench again;
  again.set_up_company();
  // 12ab fills the number field and counts as 12, T fills the flag, x is the name and the next
  // Enter an empty balance. The last Enter answers the following form and returns to the menu.
  again.fixture.terminal.type(
      "1"
      "12ab"
      "T"
      "x\r"
      "\r"
      "\r");
  again.run_to_the_next_key();
  EXPECT_EQ(again.fixture.terminal.beeps(), 0);
  EXPECT_EQ(again.file("TALLIX.dat").substr(0, 42),
            padded("12ab", 5) + padded("x", 16) + padded("", 10) + "T" +
                padded("0", 10));
}

TEST_F(AccountsEntry, AnEmptyNumberGoesBackToTheMenuWithoutWriting) {
  fixture.terminal.type("1\r");
  run_to_the_next_key();
  expect_rows(account_menu("ACME"));
  EXPECT_EQ(file("TALLIX.dat"), "");
  EXPECT_EQ(stored_account_count(), 0.0F);
}

// The second account takes the number of the first; the menu re-entry reads
// the new count, so the display then finds the first of the two.
TEST_F(AccountsEntry, ANumberMayBeGivenTwiceAndTheMenuReadsTheNewCount) {
  fixture.terminal.type(
      "1"
      "12\r\rBank\r10\r"
      "12\r\rBank two\r20\r"
      "\r");
  // Option 2 looks up number 12; both key records match, and the one for record 1 wins.
  fixture.terminal.type(
      "2"
      "12\r");
  run_to_the_next_key();
  EXPECT_EQ(stored_account_count(), 2.0F);
  EXPECT_EQ(fixture.row(4), " Name:   ]Bank            [   Beg. Bal: ]10");
  EXPECT_EQ(file("TALLIX.key").substr(0, 20), "12    1   12    2   ");
}

TEST(AccountsEntryLimit,
     The4001stAccountIsRefusedOnTheFormAndNothingIsWritten) {
  AccountsBench bench;
  // Only the count is set to 3999, with no accounts behind it, so one entry is enough to reach the
  // limit.
  bench.set_up_company("", "", " 3999");
  bench.fixture.terminal.type(
      "1"
      "4000\rLast\r\r");
  bench.run_to_the_next_key();

  // The 4000th went in; the next form says there is no room.
  EXPECT_EQ(bench.stored_account_count(), 4000.0F);
  // The key record's place follows from the count: the 4000th starts at byte 39990.
  EXPECT_EQ(bench.file("TALLIX.key").substr(3999 * 10, 10), "4000  4000");
  const std::string accounts_before = bench.file("TALLIX.dat");
  std::vector<std::string> refused = entry_form();
  refused[21] = "** The chart holds 4000 accounts: no more can be added **";
  refused[22] = " Hit any key to return to the Menu -";
  bench.expect_rows(refused);
  bench.expect_cursor(23, 37);
  EXPECT_EQ(bench.fixture.terminal.beeps(), 1);

  // Any key goes back to the menu; nothing more is written.
  AccountsBench full;
  full.set_up_company("", "", " 4000");
  full.fixture.terminal.type(
      "1"
      "q");
  full.run_to_the_next_key();
  full.expect_rows(account_menu("ACME"));
  EXPECT_EQ(full.file("TALLIX.dat"), "");
  EXPECT_EQ(full.file("TALLIX.key"), "");
  EXPECT_EQ(full.file("TLACTPW.DAT").substr(0, 5), " 4000");
  EXPECT_EQ(bench.file("TALLIX.dat"), accounts_before);
}

}  // namespace
}  // namespace tallix::testing
