// Display an Account and Change an Account.

#include <gtest/gtest.h>

#include <string>

#include "accounts_fixture.hpp"

namespace tallix::testing {
namespace {

// 35 characters from column 20 on, so an empty answer has its cursor at column 55.
const std::string kPrompt = "Enter the Account # (0 to end) - ? ";

// The prompt box with the question and what has been typed behind it.
std::vector<std::string> prompt_box_asking(std::string_view typed = "") {
  // The rows left empty are compared too, so nothing else may remain on the screen. rows[8] is
  // screen row 9.
  std::vector<std::string> rows(23);
  const std::string rule = repeated("─", 50);
  rows[8] = std::string(17, ' ') + "┌" + rule + "┐";
  // One blank and 49 padded columns make the 50 columns of the rule above and below.
  rows[9] = std::string(17, ' ') + "│ " +
            padded(kPrompt + std::string(typed), 49) + "│";
  rows[10] = std::string(17, ' ') + "└" + rule + "┘";
  return rows;
}

// The accounts are out of number order and include a leading zero, a number used twice and a
// deleted account.
class AccountsDisplay : public AccountsProgram {
 protected:
  void SetUp() override {
    set_up_company();
    add_accounts({{"0100", "Cash", "1500.00", ""},
                  {"12", "Bank", "-3", "T"},
                  {"12", "Bank two", "20", ""},
                  {"2500", "Sales", "", "D"}});
  }
};

TEST_F(AccountsDisplay, TheQuestionIsAskedInThePromptBox) {
  fixture.terminal.type("2");
  run_to_the_next_key();
  expect_rows(prompt_box_asking());
  expect_cursor(10, 55);
}

TEST_F(AccountsDisplay, TheAccountIsShownByValueWithoutHelpLines) {
  // 100 finds the account stored as 0100, because numbers are matched by value.
  fixture.terminal.type(
      "2"
      "100\r");
  run_to_the_next_key();
  std::vector<std::string> rows(23);
  // The stored fields are shown whole: the fifth character of the number and
  // the tenth of the balance fall on the closing brackets.
  rows[1] = " Number: ]0100         Type: ]ASSET    [     Flag: ] [";
  rows[3] = " Name:   ]Cash            [   Beg. Bal: ]1500.00";
  rows[22] = " <E>xit, <N>ext, <Shift-PrtSc> to Print Screen -";
  expect_rows(rows);
  expect_cursor(23, 49);
  // The values are highlighted from their first character, at columns 11, 31 and 42; the bracket
  // in column 10 and the bottom line keep the normal colours.
  EXPECT_EQ(fixture.screen().cell(2, 11).colours, kHighlightColours);
  EXPECT_EQ(fixture.screen().cell(2, 31).colours, kHighlightColours);
  EXPECT_EQ(fixture.screen().cell(4, 42).colours, kHighlightColours);
  EXPECT_EQ(fixture.screen().cell(4, 10).colours, kNormalColours);
  EXPECT_EQ(fixture.screen().cell(23, 2).colours, kNormalColours);
}

TEST_F(AccountsDisplay, OfTwoAccountsWithOneNumberTheFirstIsShown) {
  // The blank and the zero in " 012" do not matter. Records 2 and 3 both have number 12, and the
  // flag T shows that record 2 was taken.
  fixture.terminal.type(
      "2"
      " 012\r");
  run_to_the_next_key();
  EXPECT_EQ(fixture.row(2),
            " Number: ]12           Type: ]ASSET    [     Flag: ]T[");
  EXPECT_EQ(fixture.row(4), " Name:   ]Bank            [   Beg. Bal: ]-3");
}

struct PromptAnswer {
  std::string keys;
  bool back_to_menu;  // else: a beep and the question again
};

TEST(AccountsDisplayPrompt, OnlyZeroOrNothingEndsAndUnknownNumbersBeep) {
  // A bare 0, with or without blanks around it, or an empty answer ends. 00 and 0.0 are zero by
  // value and still beep like an unknown number.
  const PromptAnswer cases[] = {
      {"0\r", true},    {"\r", true},      {"  0  \r", true},
      {"00\r", false},  {"0.0\r", false},  {"999\r", false},
      {"abc\r", false}, {"1E99\r", false},  // beyond the range: no stop
  };
  for (const PromptAnswer& c : cases) {
    SCOPED_TRACE(c.keys);
    AccountsBench bench;
    bench.set_up_company();
    bench.add_accounts({{"12", "Bank", "", ""}});
    bench.fixture.terminal.type("2" + c.keys);
    bench.run_to_the_next_key();
    if (c.back_to_menu) {
      bench.expect_rows(account_menu("ACME"));
      EXPECT_EQ(bench.fixture.terminal.beeps(), 0);
    } else {
      // The refused answer is wiped from the box before the question waits again.
      bench.expect_rows(prompt_box_asking());
      EXPECT_EQ(bench.fixture.terminal.beeps(), 1);
    }
  }
}

TEST_F(AccountsDisplay, ExitOrNextAndAnyOtherKeyBeeps) {
  // The q beeps and leaves the account on show; the n returns to the question, which then takes
  // 2500.
  fixture.terminal.type(
      "2"
      "12\r"
      "q"
      "n"
      "2500\r");
  run_to_the_next_key();
  EXPECT_EQ(fixture.terminal.beeps(), 1);
  // A deleted account can still be displayed, with its flag. 2500 is typed as INCOME, where 12 and
  // 0100 are ASSET.
  EXPECT_EQ(fixture.row(2),
            " Number: ]2500         Type: ]INCOME   [     Flag: ]D[");

  AccountsBench exit;
  exit.set_up_company();
  exit.add_accounts({{"12", "Bank", "", ""}});
  exit.fixture.terminal.type(
      "2"
      "12\r"
      "e");
  exit.run_to_the_next_key();
  exit.expect_rows(account_menu("ACME"));
}

TEST_F(AccountsDisplay, ChangeTakesTheEntriesOverTheShownValues) {
  fixture.terminal.type(
      "3"
      "12\r");
  run_to_the_next_key();
  EXPECT_EQ(fixture.row(22), " Correct One (Y/N) -");
  expect_cursor(22, 21);

  AccountsBench change;
  change.set_up_company();
  change.add_accounts(
      {{"0100", "Cash", "1500.00", ""}, {"12", "Bank", "-3", "T"}});
  // The z beeps at the Y/N question. The flag is taken from a single key without Return, whereas
  // the name needs one.
  change.fixture.terminal.type(
      "3"
      "12\r"
      "z"
      "y"
      "D"
      "Ba\r");
  change.run_to_the_next_key();
  EXPECT_EQ(change.fixture.terminal.beeps(), 1);
  // The name typed over the old one; the cursor in the balance field.
  EXPECT_EQ(change.fixture.row(4),
            " Name:   ]Bank            [   Beg. Bal: ]-3");
  EXPECT_EQ(change.fixture.row(2),
            " Number: ]12           Type: ]ASSET    [     Flag: ]D[");
  EXPECT_EQ(change.fixture.row(22), "");
  change.expect_cursor(4, 42);

  // The whole correction, the balance left as it is.
  AccountsBench saved;
  saved.set_up_company();
  saved.add_accounts(
      {{"0100", "Cash", "1500.00", ""}, {"12", "Bank", "-3", "T"}});
  const std::string key_before = saved.file("TALLIX.key");
  saved.fixture.terminal.type(
      "3"
      "12\r"
      "y"
      "D"
      "Ba\r"
      "\r");
  saved.run_to_the_next_key();
  // A record has 5 + 16 + 10 + 1 + 10 = 42 bytes, so the second starts at byte 42. The name is
  // stored as Ba, although the screen still showed the rest of Bank behind it.
  EXPECT_EQ(saved.file("TALLIX.dat").substr(42, 42),
            padded("12", 5) + padded("Ba", 16) + padded("-3", 10) + "D" +
                padded("0", 10));
  // A correction does not touch the number, so neither the index nor the account count may change.
  EXPECT_EQ(saved.file("TALLIX.key"), key_before);
  EXPECT_EQ(saved.stored_account_count(), 2.0F);
  // Then the question for another account.
  saved.expect_rows(prompt_box_asking());
}

TEST_F(AccountsDisplay, ACorrectedBalanceMustBeAPlainDecimal) {
  AccountsBench change;
  change.set_up_company();
  // A balance stored before the rule stays as it is when left empty.
  change.add_accounts(
      {{"0100", "Cash", "1,500.00", ""}, {"12", "Bank", "-3", "T"}});
  // The two Returns skip the flag and the name; the comma then makes the balance be refused with a
  // beep, and the emptied field waits for another entry.
  change.fixture.terminal.type(
      "3"
      "12\r"
      "y"
      "\r\r"
      "1,800.00\r");
  change.run_to_the_next_key();
  EXPECT_EQ(change.fixture.terminal.beeps(), 1);
  // The shown balance covered the field's "[", which stays covered.
  EXPECT_EQ(change.fixture.row(4), " Name:   ]Bank            [   Beg. Bal: ]");
  change.expect_cursor(4, 42);

  AccountsBench saved;
  saved.set_up_company();
  saved.add_accounts(
      {{"0100", "Cash", "1,500.00", ""}, {"12", "Bank", "-3", "T"}});
  // Two corrections in one run: account 100 with every entry left empty, then 12 with a refused
  // balance followed by a good one. The question comes back by itself between them.
  saved.fixture.terminal.type(
      "3"
      "100\r"
      "y"
      "\r\r\r"
      "12\r"
      "y"
      "\r\r"
      "1,800.00\r"
      "1800.00\r");
  saved.run_to_the_next_key();
  EXPECT_EQ(saved.fixture.terminal.beeps(), 1);
  // Records 1 and 2, 84 bytes: 1,500.00 is kept as stored because it was not retyped, while 12
  // gets the plain 1800.00.
  EXPECT_EQ(saved.file("TALLIX.dat").substr(0, 84),
            padded("0100", 5) + padded("Cash", 16) + padded("1,500.00", 10) +
                " " + padded("0", 10) + padded("12", 5) + padded("Bank", 16) +
                padded("1800.00", 10) + "T" + padded("0", 10));
}

TEST_F(AccountsDisplay, SavingACorrectionIsShownOnRow22) {
  fixture.terminal.type(
      "3"
      "100\r"
      "Y"
      "\r\r\r");
  run_to_the_next_key();
  // The message has been replaced by the end of the run, so the presented screens are searched and
  // the last match is kept.
  const Screen* saving = nullptr;
  for (const Screen& shown : fixture.terminal.presented()) {
    if (shown.row_text(22).starts_with("- Saving Correction -")) {
      saving = &shown;
    }
  }
  ASSERT_NE(saving, nullptr);
  // The account stays on show while it is being saved.
  EXPECT_TRUE(saving->row_text(2).starts_with(
      " Number: ]0100         Type: ]ASSET    [     Flag: ] ["));
}

TEST_F(AccountsDisplay, EmptyEntriesOrNoWriteTheAccountBackUnchanged) {
  const std::string accounts_before = file("TALLIX.dat");
  // An empty entry keeps the old value, so a Return at the flag does not clear the D of account
  // 2500.
  fixture.terminal.type(
      "3"
      "2500\r"
      "Y"
      "\r\r\r");  // all three left empty
  fixture.terminal.type(
      "12\r"
      "n");  // not this one
  // Taken as the answer to the question, which shows that the n led back there and not to the
  // menu.
  fixture.terminal.type("0\r");
  run_to_the_next_key();
  expect_rows(account_menu("ACME"));
  // The whole file is compared, so a change to a neighbouring record would be noticed as well.
  EXPECT_EQ(file("TALLIX.dat"), accounts_before);
  EXPECT_EQ(fixture.terminal.beeps(), 0);
}

}  // namespace
}  // namespace tallix::testing
