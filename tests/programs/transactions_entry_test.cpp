// Entering transactions (option 1) and auto-journal transactions (option
// 5): the form, the account checks, the dialogue, and what is written.

#include <gtest/gtest.h>

#include <filesystem>

#include "programs/transactions_books.hpp"

namespace tallix::testing {
namespace {

// Each test prepares books, types a form key by key and checks the screen, the beeps and the
// record bytes. The master record counts four transactions but the journal file starts empty, so
// the next entry is record 5, and an empty file afterwards proves that nothing was written. Option
// 1 asks for a cycle first, while option 5 takes the stored one and also writes an auto-journal
// copy. After a save the form comes up again, and an empty description leads back to the menu.
// Cases that need a clean beep count or untouched books get a fixture of their own.
class TransactionEntry : public TransactionsTest {
 protected:
  void SetUp() override {
    master.transaction_count = "4";
    master.account_count = "6";
  }
  MasterValues master;
};

TEST_F(TransactionEntry, FormShowsHeadingNumberAndTypedValues) {
  books.write(master);
  // Option 1, cycle 3, then a description shorter than its 20 characters, which needs Enter. The
  // script ends with the amount being asked.
  type("13\rOffice rent\r");
  run_to_end_of_script();

  EXPECT_EQ(row(2), " Date: ]03-07-1986[    Cycle: ] 3     Month: ]MAR[");
  EXPECT_EQ(row(3), std::string(79, '-'));
  EXPECT_EQ(row(4), " Descr: ]Office rent         [      Trans #  5   [");
  EXPECT_EQ(row(5), "");
  EXPECT_EQ(row(6), "    Amt ]         [                   Date ]          [");
  EXPECT_EQ(row(8), " + Acct ]    [   ]                [");
  EXPECT_EQ(row(10), " - Acct ]    [   ]                [");
  EXPECT_EQ(fixture.screen().cursor().row, 6);
  EXPECT_EQ(fixture.screen().cursor().column, 10);
  const Screen& screen = fixture.screen();
  // Filled-in values are highlighted: the date, the description and, at column 46, the transaction
  // number. The bracket at column 9 and the amount still to be typed keep the normal colours.
  EXPECT_EQ(screen.cell(2, 9).colours, kHighlightColours);
  EXPECT_EQ(screen.cell(4, 10).colours, kHighlightColours);
  EXPECT_EQ(screen.cell(4, 46).colours, kHighlightColours);
  EXPECT_EQ(screen.cell(4, 9).colours, kNormalColours);
  EXPECT_EQ(screen.cell(6, 10).colours, kNormalColours);
}

TEST_F(TransactionEntry, SavesTheRecordFirstAndThenTheCount) {
  books.write(master);
  // Wraps the fixture's own storage, so the order of writes is recorded while the files still land
  // where the books read them.
  RecordingStorage storage(fixture.storage);
  ProgramContext context{fixture.console, storage, fixture.printer};
  // Leading zeros on either side still find the account.
  type("13\r" + transaction_keys("Office rent", "1250.00", "", "0101", "201"));
  type("\rX");
  const RunResult hand_over = run_transactions(context);

  // X hands over to another program, unlike a run ended from the account dialogue, which returns
  // nothing.
  ASSERT_TRUE(hand_over.has_value());
  EXPECT_EQ(books.journal_record(5),
            "Office rent          3 1250.00   03-07-19860101201 ");
  EXPECT_EQ(books.transaction_count(), " 5   ");
  // The order matters: if the run stops between the two writes, the old count still names no
  // record that is missing.
  EXPECT_EQ(
      storage.only("write"),
      (std::vector<std::string>{"write B/TLtran.DAT", "write TLACTPW.DAT"}));
  // The rest of the master record goes back as it was read.
  MasterValues after = master;
  after.transaction_count = "5";
  EXPECT_EQ(books.master(), master_record(after));

  // The message has gone from the final screen, so the presented screens are searched for it.
  bool saving_shown = false;
  for (const Screen& shown : fixture.terminal.presented()) {
    saving_shown |= shown.row_text(22).starts_with("--- Saving --- ");
  }
  EXPECT_TRUE(saving_shown);
}

TEST_F(TransactionEntry, AnAmountThatIsNoPlainDecimalIsBlankedAndAskedAgain) {
  for (const char* refused : {"1,250.00", "$64.00", "1.250,00", "12 3", "1E3",
                              "-", ".", "+-5", "5-", "1.2.3", "abc"}) {
    SCOPED_TRACE(refused);
    ProgramFixture run_fixture;
    Books(run_fixture.folder.path()).write(master);
    // Every refused text is shorter than the nine-wide field, so each one needs Enter to be
    // submitted.
    run_fixture.terminal.type("13\rRent\r" + std::string(refused) + "\r");
    EXPECT_THROW(run_transactions(run_fixture.context), ScriptEnded);
    EXPECT_EQ(run_fixture.terminal.beeps(), 1);
    EXPECT_EQ(run_fixture.row(6),
              "    Amt ]         [                   Date ]          [");
    EXPECT_EQ(run_fixture.screen().cursor().row, 6);
    EXPECT_EQ(run_fixture.screen().cursor().column, 10);
  }
}

TEST_F(TransactionEntry, APlainDecimalOrNoAmountIsStoredAsTyped) {
  struct Case {
    const char* typed;  // after one refused answer
    const char* stored;
  };
  // The stored text is the ten-byte amount column: signs, a leading blank and leading zeros
  // survive, padded on the right. The empty case also shows that nothing of the refused 1,250.00
  // is left behind.
  for (const Case& c : {Case{"-15.5", "-15.5     "},
                        Case{" 12.50", " 12.50    "}, Case{"+.5", "+.5       "},
                        Case{"007", "007       "}, Case{"", "          "}}) {
    SCOPED_TRACE(c.typed);
    ProgramFixture run_fixture;
    Books written(run_fixture.folder.path());
    written.write(master);
    run_fixture.terminal.type("13\rRent\r1,250.00\r" + field_keys(c.typed, 9) +
                              field_keys("", 10) + field_keys("101", 4) +
                              field_keys("201", 4));
    run_fixture.terminal.type("\rX");
    run_transactions(run_fixture.context);
    EXPECT_EQ(run_fixture.terminal.beeps(), 1);
    // 33 bytes cover the description (20), the cycle (3) and the amount (10).
    EXPECT_EQ(written.journal_record(5).substr(0, 33),
              std::string("Rent                 3 ") + c.stored);
  }
}

TEST_F(TransactionEntry, RefusesDeletedAccountsAndTitleAccountsOnThePlusSide) {
  struct Case {
    const char* accounts_typed;
    int row;
    const char* shown;
  };
  // A deleted account is refused on both sides, with a shorter mark on the plus side. The title
  // mark is nine characters long and covers the start of "CURRENT ASSETS", which leaves "SSETS"
  // and two blanks of the sixteen.
  const Case cases[] = {
      {"150\r", 8, " + Acct ]150 [   ]**DELETED       ["},
      // The name is written first; its last seven characters stay.
      {"100\r", 8, " + Acct ]100 [   ]**TITLE**SSETS  ["},
      {"101\r150\r", 10, " - Acct ]150 [   ]**DELETED**     ["},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.accounts_typed);
    ProgramFixture run_fixture;
    Books(run_fixture.folder.path()).write(master);
    // Cycle 3, description, amount and an empty date bring the form to the plus account.
    run_fixture.terminal.type("13\rRent\r5\r\r");
    run_fixture.terminal.type(c.accounts_typed);
    EXPECT_THROW(run_transactions(run_fixture.context), ScriptEnded);
    EXPECT_EQ(run_fixture.row(c.row), c.shown);
    // The same account is asked for again.
    EXPECT_EQ(run_fixture.screen().cursor().row, c.row);
    EXPECT_EQ(run_fixture.screen().cursor().column, 10);
  }
}

TEST_F(TransactionEntry, TitleAccountPassesOnTheMinusSide) {
  books.write(master);
  // Both 100s are taken by the plus side: the first is refused, the question comes again, and the
  // second is refused as well. The minus side is reached only after 101 below.
  type("13\r" + transaction_keys("Opening", "", "02-28-1986", "100", "100"));
  type("101\r");  // the title refused on the plus side, then an ordinary one
  type("100\r");
  type("\rX");
  run();
  EXPECT_EQ(books.journal_record(5),
            "Opening              3           02-28-1986101 100 ");
}

TEST_F(TransactionEntry, DialogueEnterAsksForTheSameAccountAgain) {
  struct Case {
    const char* accounts_typed;
    int row;
  };
  // 999 is typed on the plus side in the first case, and on the minus side after a valid 101 in
  // the second.
  for (const Case& c : {Case{"999\r", 8}, Case{"101\r999\r", 10}}) {
    SCOPED_TRACE(c.accounts_typed);
    ProgramFixture run_fixture;
    Books(run_fixture.folder.path()).write(master);
    run_fixture.terminal.type("13\rRent\r5\r\r");
    run_fixture.terminal.type(c.accounts_typed);
    EXPECT_THROW(run_transactions(run_fixture.context), ScriptEnded);
    EXPECT_EQ(run_fixture.row(23),
              "** There is no such account on file ** Hit ESC to exit or <CR> "
              "to Continue");
    EXPECT_EQ(run_fixture.terminal.beeps(), 1);

    // The same keys again in a fresh fixture, now followed by Enter, which clears the dialogue and
    // puts the cursor back on the account that was refused.
    ProgramFixture again;
    Books(again.folder.path()).write(master);
    again.terminal.type("13\rRent\r5\r\r");
    again.terminal.type(c.accounts_typed);
    again.terminal.enter();
    EXPECT_THROW(run_transactions(again.context), ScriptEnded);
    EXPECT_EQ(again.row(23), "");
    EXPECT_EQ(again.screen().cursor().row, c.row);
    EXPECT_EQ(again.screen().cursor().column, 10);
  }
}

TEST_F(TransactionEntry, DialogueEscWritesNothingAndTheNumberIsGivenAgain) {
  books.write(master);
  // Esc comes after the plus account has been accepted, so a nearly complete entry is dropped.
  type("13\rRent\r5\r\r101\r999\r\x1b");
  type("13\rRent\r");
  run_to_end_of_script();
  // Back through the menu: the same number is offered again.
  EXPECT_EQ(row(4), " Descr: ]Rent                [      Trans #  5   [");
  EXPECT_TRUE(books.journal_bytes().empty());
  EXPECT_EQ(books.transaction_count(), " 4   ");

  // A full entry after the cancelled one must be saved as record 5 and raise the count by one, not
  // two.
  ProgramFixture again;
  Books again_books(again.folder.path());
  again_books.write(master);
  again.terminal.type("13\rRent\r5\r\r101\r999\r\x1b");
  again.terminal.type("13\r" + transaction_keys("Rent", "5", "", "101", "201"));
  again.terminal.type("\rX");
  run_transactions(again.context);
  EXPECT_EQ(again_books.journal_record(5).substr(0, 4), "Rent");
  EXPECT_EQ(again_books.transaction_count(), " 5   ");
}

TEST_F(TransactionEntry, DialogueOtherKeyEndsTheProgramWithoutTheMainMenu) {
  books.write(master);
  // With q the program ends without handing over, so no X is needed and the result is empty.
  type("13\rRent\r5\r\r999\rq");
  EXPECT_EQ(run(), std::nullopt);
  EXPECT_TRUE(books.journal_bytes().empty());
  EXPECT_EQ(books.transaction_count(), " 4   ");
}

TEST_F(TransactionEntry, AutoJournalCopiesGetConsecutiveNumbersOfTheirOwn) {
  // Different starting counts keep the two number series apart: journal records go on from 11,
  // copies from 5.
  master.transaction_count = "10";
  master.auto_journal_count = "4";
  books.write(master);
  type("5" + transaction_keys("First copy", "10", "", "101", "201"));
  // The second entry follows directly on the form that comes up after the first save. The added
  // Enter is an empty description, which returns to the menu.
  type(transaction_keys("Second copy", "", "", "101", "201") + "\r");
  // Option 1 with cycle 7. The next option 5 entry is stored with cycle 3 again, so a typed cycle
  // does not replace the current one.
  type("17\r" + transaction_keys("Plain", "30", "", "101", "201") + "\r");
  type("5" + transaction_keys("Third copy", "40", "", "101", "201") + "\r");
  type("X");
  run();

  const std::string date_and_accounts = "03-07-1986101 201 ";
  EXPECT_EQ(books.journal_record(11),
            "First copy           3 10        " + date_and_accounts);
  EXPECT_EQ(books.journal_record(12),
            "Second copy          3           " + date_and_accounts);
  EXPECT_EQ(books.journal_record(13),
            "Plain                7 30        " + date_and_accounts);
  EXPECT_EQ(books.journal_record(14),
            "Third copy           3 40        " + date_and_accounts);
  // Transaction 13 is a plain one and takes no copy number, so copies 5, 6 and 7 belong to
  // transactions 11, 12 and 14.
  EXPECT_EQ(books.auto_journal_record(5), books.journal_record(11));
  EXPECT_EQ(books.auto_journal_record(6), books.journal_record(12));
  EXPECT_EQ(books.auto_journal_record(7), books.journal_record(14));
  EXPECT_EQ(books.auto_journal_record(8), std::string(51, '\0'));
  EXPECT_EQ(books.transaction_count(), " 14  ");
  EXPECT_EQ(books.auto_journal_count(), " 7   ");
}

TEST_F(TransactionEntry, AutoJournalWritesBothRecordsThenOneCount) {
  books.write(master);
  RecordingStorage storage(fixture.storage);
  ProgramContext context{fixture.console, storage, fixture.printer};
  type("5" + transaction_keys("Copy", "1", "", "101", "201") + "\rX");
  run_transactions(context);
  // Both counts go out in a single write of the master record, after both records, so they can't
  // disagree on disk.
  EXPECT_EQ(
      storage.only("write"),
      (std::vector<std::string>{"write B/TLtran.DAT", "write B/TLajor.DAT",
                                "write TLACTPW.DAT"}));
}

TEST_F(TransactionEntry, CycleQuestionTakesOneToTwelveFractionsIncluded) {
  books.write(master);
  type("1");
  // 0 and 13 lie just outside the range, and the last Enter is an empty answer.
  type("0\r13\r\r");  // each refused with a beep and asked again
  type("2.5\rRent\r");
  run_to_end_of_script();
  EXPECT_EQ(beeps(), 3);
  // Cycle 2.5 shows the third month, so the month is looked up by the rounded cycle while the
  // heading keeps the fraction.
  EXPECT_EQ(row(2), " Date: ]03-07-1986[    Cycle: ] 2.5   Month: ]MAR[");

  ProgramFixture again;
  Books again_books(again.folder.path());
  again_books.write(master);
  // The 1 is the menu option, so the cycle typed is 2.5, not 12.5. Its text " 2.5" is cut to the
  // record's three bytes, which leaves " 2.".
  again.terminal.type("12.5\r" +
                      transaction_keys("Rent", "5", "", "101", "201") + "\rX");
  run_transactions(again.context);
  EXPECT_EQ(again_books.journal_record(5).substr(20, 3), " 2.");
}

TEST_F(TransactionEntry, StoredCycleZeroIsOneOnlyAtAFirstReadingThatStands) {
  struct Case {
    const char* password;
    const char* sign_on_keys;
    const char* first_cycle;
  };
  // Without a password the first reading stands and 0 counts as 1. The password is typed out to
  // its five characters, so no Enter follows.
  const Case cases[] = {
      {"", "", " 1 "},
      // The sign-on reads the master record again: 0 stays 0.
      {"pw", "pw   ", " 0 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.password);
    ProgramFixture run_fixture;
    Books run_books(run_fixture.folder.path());
    MasterValues values = master;
    values.current_cycle = "0";
    values.password = c.password;
    run_books.write(values);
    run_fixture.terminal.type(c.sign_on_keys);
    run_fixture.terminal.type(
        "5" + transaction_keys("First", "1", "", "101", "201") + "\r");
    // A second option 5 from the menu brings up a new heading, which shows the cycle in use after
    // the first entry.
    run_fixture.terminal.type("5Second\r");
    EXPECT_THROW(run_transactions(run_fixture.context), ScriptEnded);
    EXPECT_EQ(run_books.journal_record(5).substr(20, 3), c.first_cycle);
    // After the re-start point the stored 0 stands: no month name.
    EXPECT_EQ(run_fixture.row(2),
              " Date: ]03-07-1986[    Cycle: ] 0     Month: ]   [");
  }
}

TEST_F(TransactionEntry, CycleOutsideTheMonthTableShowsNoMonth) {
  struct Case {
    const char* stored_cycle;
    const char* heading;
    const char* record_cycle;
  };
  // Option 5 uses the stored cycle without the 1 to 12 check of the cycle question. A positive
  // number has a leading blank, as in " 13"; for -1 the sign takes that place and a blank follows.
  const Case cases[] = {
      {"13", " Date: ]03-07-1986[    Cycle: ] 13    Month: ]   [", " 13"},
      {"-1", " Date: ]03-07-1986[    Cycle: ]-1     Month: ]   [", "-1 "},
      {"99", " Date: ]03-07-1986[    Cycle: ] 99    Month: ]   [", " 99"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored_cycle);
    ProgramFixture run_fixture;
    Books run_books(run_fixture.folder.path());
    MasterValues values = master;
    values.current_cycle = c.stored_cycle;
    run_books.write(values);
    run_fixture.terminal.type(
        "5" + transaction_keys("Odd cycle", "1", "", "101", "201"));
    // The first entry has been saved by now, so the heading checked below belongs to the second
    // form.
    run_fixture.terminal.type("Next\r");
    EXPECT_THROW(run_transactions(run_fixture.context), ScriptEnded);
    EXPECT_EQ(run_fixture.row(2), c.heading);
    EXPECT_EQ(run_books.journal_record(5).substr(20, 3), c.record_cycle);
  }
}

TEST_F(TransactionEntry, CountsStopAt9999WithAMessageAndNothingWritten) {
  struct Case {
    const char* transaction_count;
    const char* auto_journal_count;
    const char* keys;
    const char* message;
    const char* count_after;
  };
  // " 9999" fills the five characters of a count, and one more digit would not fit. In the second
  // case the journal has room, but the full auto-journal alone stops option 5, and the transaction
  // count stays at 5.
  const Case cases[] = {
      {"9999", "0", "13\r", "** 9999 transactions: the journal is full **",
       " 9999"},
      {"5", "9999", "5", "** 9999 auto-journal copies: the file is full **",
       " 5   "},
      // The last number that fits is given; the one after it is refused.
      {"9998", "0", "13\rLast one\r1\r\r101\r201\r",
       "** 9999 transactions: the journal is full **", " 9999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    ProgramFixture run_fixture;
    Books run_books(run_fixture.folder.path());
    MasterValues values = master;
    values.transaction_count = c.transaction_count;
    values.auto_journal_count = c.auto_journal_count;
    run_books.write(values);
    run_fixture.terminal.type(c.keys);
    run_fixture.terminal.type("q");  // any key goes back to the menu
    EXPECT_THROW(run_transactions(run_fixture.context), ScriptEnded);
    // Twenty bytes, not characters: the frame character takes three in UTF-8 and the title
    // seventeen.
    EXPECT_EQ(run_fixture.row(3).substr(0, 20), "║** TRANSACTION **");
    bool message_shown = false;
    for (const Screen& shown : run_fixture.terminal.presented()) {
      message_shown |= shown.row_text(10).find(c.message) != std::string::npos;
    }
    EXPECT_TRUE(message_shown);
    EXPECT_EQ(run_books.transaction_count(), c.count_after);
    // The auto-journal count is the same in every case, since option 1 never raises it and the
    // option 5 entry is refused.
    EXPECT_EQ(run_books.auto_journal_count(),
              padded(std::string(" ") + c.auto_journal_count, 5));
  }
}

}  // namespace
}  // namespace tallix::testing
