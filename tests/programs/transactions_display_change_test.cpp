// Showing, browsing and correcting stored transactions (options 2 and 3).

#include <gtest/gtest.h>

#include "programs/transactions_books.hpp"

namespace tallix::testing {
namespace {

// Scripted keys drive options 2 and 3 against these four transactions, and the tests then compare
// the screens, the beeps and the bytes left on file. Record n is kJournal[n - 1], so the order
// matters to the tests that name a number. A script that runs out at a prompt throws ScriptEnded
// and leaves the screen to be examined; one that ends in X at the menu lets the program return.
// The cycles here, 3 and 12, differ from the master's 5, so a cycle taken from the wrong place
// shows.
const std::vector<TransactionValues> kJournal = {
    {"Office rent", " 3", "1250.00", "03-01-1986", "3010", "101"},
    {"Cash sale", " 12", "75.5", "12-15-1985", "101", "2010"},
    // Stored as 201: the index holds the account as 0201.
    {"Petty cash", " 3", "20", "03-05-1986", "201", "101"},
    // 999 is no account; 150 is a deleted one.
    {"Old desk", " 3", "5", "03-06-1986", "999", "150"},
};

class DisplayAndChange : public TransactionsTest {
 protected:
  void SetUp() override {
    // Must match the size of kJournal: Books::write stores the count as given and does not derive
    // it from the records.
    master.transaction_count = "4";
    master.account_count = "6";
    master.current_cycle = "5";
  }
  // Call this after any change to master, because the program sees only what is on disk.
  void write_books() { books.write(master, standard_chart(), kJournal); }
  bool menu_shown() const { return row(3).starts_with("║** TRANSACTION **"); }
  bool asking_for_a_number() const {
    return row(10).find(" Enter the Transaction # (0 to end) - ? ") !=
           std::string::npos;
  }
  // Searches every screen presented, so it finds a message that a later screen has replaced. The
  // text must start at the first column of the row.
  bool shown_on_row(int n, std::string_view text) const {
    for (const Screen& shown : fixture.terminal.presented()) {
      if (shown.row_text(n).starts_with(text)) {
        return true;
      }
    }
    return false;
  }

  MasterValues master;
};

TEST_F(DisplayAndChange, ShowsEveryValueInItsPlace) {
  write_books();
  // The option is a single key without Enter, so this is option 2, then transaction 2 and Enter.
  type("22\r");
  run_to_end_of_script();
  EXPECT_EQ(row(2), " Date: ]12-15-1985[    Cycle: ] 12    Month: ]DEC[");
  EXPECT_EQ(row(4), " Descr: ]Cash sale           [      Trans #  2   [");
  // The amount field is 9 wide and 20 blanks follow it: 4 characters of "75.5" leave 5 + 20 = 25
  // spaces.
  EXPECT_EQ(row(6),
            "    Amt ]75.5" + std::string(25, ' ') + "Date ]12-15-1985[");
  EXPECT_EQ(row(8), " + Acct ]101 [   ]CASH IN BANK    [");
  EXPECT_EQ(row(10), " - Acct ]2010[   ]SALES           [");
  EXPECT_EQ(row(23), " <E>xit, <N>ext, <Shift-PrtSc> to Print Screen -");
  EXPECT_EQ(fixture.screen().cursor().row, 23);
  EXPECT_EQ(fixture.screen().cursor().column, 49);
  // Column 10 is the first character after the 9 of " Descr: ]", so a value is highlighted while
  // the key line keeps the normal colours.
  EXPECT_EQ(fixture.screen().cell(4, 10).colours, kHighlightColours);
  EXPECT_EQ(fixture.screen().cell(23, 2).colours, kNormalColours);
}

TEST_F(DisplayAndChange, FractionReadsTheRoundedRecordAndNextAddsOne) {
  write_books();
  // 2.5 reads record 3 but is still shown as 2.5. Next gives 3.5, which reads record 4, so a half
  // rounds up both times.
  type("22.5\r");
  run_to_end_of_script();
  EXPECT_EQ(row(4), " Descr: ]Petty cash          [      Trans #  2.5 [");
  EXPECT_EQ(row(8), " + Acct ]201 [   ]PETTY CASH      [");

  ProgramFixture again;
  Books(again.folder.path()).write(master, standard_chart(), kJournal);
  again.terminal.type("22.5\rn");
  EXPECT_THROW(run_transactions(again.context), ScriptEnded);
  EXPECT_EQ(again.row(4), " Descr: ]Old desk            [      Trans #  3.5 [");
  // No index record holds 999: a mark, not some other account's name. A
  // deleted account is shown under its own name.
  EXPECT_EQ(again.row(8), " + Acct ]999 [   ]**NOT ON FILE** [");
  EXPECT_EQ(again.row(10), " - Acct ]150 [   ]OLD FURNITURE   [");
}

TEST_F(DisplayAndChange, BrowsingPastTheLastTransactionBeepsBackToTheMenu) {
  write_books();
  type("24\rqN");
  run_to_end_of_script();
  EXPECT_TRUE(menu_shown());
  EXPECT_EQ(beeps(), 2);  // the refused key, then the number past the last
}

TEST_F(DisplayAndChange, NumberPromptRefusalsGoBackToTheMenu) {
  struct Case {
    const char* answer;
    int beeps;
  };
  // With 4 transactions on file, zero or an empty answer leaves silently, blanks around it
  // ignored. "00" and "0.4" beep all the same, so neither a zero value nor rounding to zero is
  // enough to leave silently.
  const Case cases[] = {
      {"0", 0},  {"", 0},    {" 0 ", 0}, {"5", 1},  {"4.5", 1},
      {"-1", 1}, {"abc", 1}, {"0.4", 1}, {"00", 1}, {"1E99", 1},
  };
  for (const char* option : {"2", "3"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(option) + " " + c.answer);
      ProgramFixture run_fixture;
      Books(run_fixture.folder.path())
          .write(master, standard_chart(), kJournal);
      run_fixture.terminal.type(option + std::string(c.answer) + "\r");
      EXPECT_THROW(run_transactions(run_fixture.context), ScriptEnded);
      EXPECT_TRUE(run_fixture.row(3).starts_with("║** TRANSACTION **"));
      EXPECT_EQ(run_fixture.terminal.beeps(), c.beeps);
    }
  }
}

TEST_F(DisplayAndChange, CorrectionWithEveryFieldEmptyKeepsTheRecord) {
  write_books();
  const std::vector<std::uint8_t> before = books.journal_bytes();
  // Option 3, transaction 1, Y to correct it, five empty fields, N to the auto-journal copy, 0 to
  // end the number prompt, X to leave the menu.
  type("31\rY\r\r\r\r\rN0\rX");
  run();
  // The stored date too: an empty date keeps it in a correction.
  EXPECT_EQ(books.journal_bytes(), before);
  EXPECT_TRUE(books.auto_journal_bytes().empty());
  EXPECT_EQ(books.master(), master_record(master));
  EXPECT_TRUE(shown_on_row(22, "- Saving Correction -"));
}

TEST_F(DisplayAndChange, CorrectionReplacesWhatIsTypedAndNeverTheCycle) {
  write_books();
  type("31\ry");
  // The date fills its 10 characters and the account its 4, so neither takes an Enter. The one
  // after the date is the empty answer that keeps the + account; a further one would answer the
  // next question.
  type("Rent\r\r04-01-1986\r2010");
  type("n");
  run_to_end_of_script();
  // The form does not blank a field: the old tail shows behind "Rent".
  EXPECT_TRUE(asking_for_a_number());
  EXPECT_TRUE(shown_on_row(4, " Descr: ]Rentce rent"));
  // The cycle stays " 3" although the date moves to April and the master record says 5.
  EXPECT_EQ(books.journal_record(1),
            transaction_record(
                {"Rent", " 3", "1250.00", "04-01-1986", "3010", "2010"}));
  EXPECT_EQ(books.journal_record(2), transaction_record(kJournal[1]));
}

TEST_F(DisplayAndChange, ACorrectedAmountMustBeAPlainDecimal) {
  write_books();
  type("31\rY\r1,250.00\r$64.00\r");
  run_to_end_of_script();
  EXPECT_EQ(beeps(), 2);
  EXPECT_EQ(row(6),
            "    Amt ]         " + std::string(20, ' ') + "Date ]03-01-1986[");
  EXPECT_EQ(fixture.screen().cursor().column, 10);

  // The first script ended at the amount, before anything was saved. This run starts again from
  // the menu on the same books.
  type("31\rY\r1,250.00\r99.5\r\r\r\rN0\rX");
  run();
  EXPECT_EQ(books.journal_record(1),
            transaction_record(
                {"Office rent", " 3", "99.5", "03-01-1986", "3010", "101"}));
}

TEST_F(DisplayAndChange, AStoredAmountThatIsNoPlainDecimalIsKeptAsItWas) {
  std::vector<TransactionValues> journal = kJournal;
  // The prompt refuses this same text when it is typed, so only a stored record can hold it.
  journal[0].amount = "1,250.00";
  books.write(master, standard_chart(), journal);
  const std::vector<std::uint8_t> before = books.journal_bytes();
  type("31\rY\r\r");
  run_to_end_of_script();
  EXPECT_EQ(row(6),
            "    Amt ]1,250.00" + std::string(21, ' ') + "Date ]03-01-1986[");
  // The empty answer keeps it: no beep, and the date is asked next.
  EXPECT_EQ(beeps(), 0);
  // Column 45 is the start of the date: 9 characters up to the amount, 29 for the field and gap, 6
  // for "Date ]".
  EXPECT_EQ(fixture.screen().cursor().column, 45);
  type("31\rY\r\r\r\r\rN0\rX");
  run();
  EXPECT_EQ(books.journal_bytes(), before);
}

// The copy of a correction is a new template, whatever the transaction's
// number: beyond the count it would lie where nothing reads it, within the
// count it would overwrite another template.
TEST_F(DisplayAndChange, AutoJournalCorrectionIsStoredAsANewTemplate) {
  struct Case {
    const char* name;
    int templates;  // on file and counted before the correction
    const char* transaction;
  };
  // With 1 template, transaction 3 must be copied to record 2, not 3; with 3 templates,
  // transaction 2 must go to record 4 and leave record 2 alone.
  for (const Case& c :
       {Case{"beyond the count", 1, "3"}, Case{"within the count", 3, "2"}}) {
    SCOPED_TRACE(c.name);
    ProgramFixture run_here;
    Books books_here(run_here.folder.path());
    MasterValues counted = master;
    counted.auto_journal_count = std::to_string(c.templates);
    books_here.write(counted, standard_chart(), kJournal);
    std::string templates;
    for (int m = 0; m < c.templates; ++m) {
      templates += transaction_record(kJournal[static_cast<std::size_t>(m)]);
    }
    // Books::write does not create this file, so the templates that the master record counts are
    // added here, before the run.
    write_file(run_here.folder.path() / "B" / "TLajor.DAT",
               bytes_of(templates));
    run_here.terminal.type(std::string("3") + c.transaction + "\rY\r\r\r\r\r");
    run_here.terminal.type("qY");  // a refused key beeps, the question again
    run_here.terminal.type("0\rX");
    run_transactions(run_here.context);

    const int number = std::stoi(c.transaction);
    for (int m = 1; m <= c.templates; ++m) {
      EXPECT_EQ(books_here.auto_journal_record(m),
                transaction_record(kJournal[static_cast<std::size_t>(m - 1)]))
          << "template " << m << " was changed";
    }
    EXPECT_EQ(books_here.auto_journal_record(c.templates + 1),
              books_here.journal_record(number));
    // Reads as zero bytes past the end of the file, which shows that just one copy was added.
    EXPECT_EQ(books_here.auto_journal_record(c.templates + 2),
              std::string(51, '\0'));
    EXPECT_EQ(books_here.auto_journal_count(),
              padded(" " + std::to_string(c.templates + 1), 5));
    EXPECT_EQ(books_here.transaction_count(), " 4   ");
    EXPECT_EQ(run_here.terminal.beeps(), 3);
  }
}

TEST_F(DisplayAndChange, AutoJournalCorrectionsInARowTakeTheNextTemplates) {
  write_books();
  type("31\rY\r\r\r\r\rY");
  // The number prompt returns after a correction, so this starts with the transaction number, not
  // with an option. The second copy lands in record 2 only if the first one was counted.
  type("2\rY\r\r\r\r\rY0\rX");
  run();
  EXPECT_EQ(books.auto_journal_record(1), books.journal_record(1));
  EXPECT_EQ(books.auto_journal_record(2), books.journal_record(2));
  EXPECT_EQ(books.auto_journal_count(), " 2   ");
  EXPECT_TRUE(shown_on_row(22, "- Saving AJ Correction -"));
}

TEST_F(DisplayAndChange, AutoJournalCorrectionWithTheCopiesFullIsNotStored) {
  // Only the count says the file is full; no auto-journal file exists, so a single byte written to
  // it would show below.
  master.auto_journal_count = "9999";
  write_books();
  type("31\rY\r\r\r\r\rY");
  run_to_end_of_script();
  EXPECT_TRUE(
      shown_on_row(22, "** 9999 auto-journal copies: the file is full **"));
  type(" 0\rX");
  run();
  EXPECT_TRUE(books.auto_journal_bytes().empty());
  EXPECT_EQ(books.auto_journal_count(), " 9999");
}

TEST_F(DisplayAndChange, CorrectOneNoAsksForAnotherNumber) {
  write_books();
  const std::vector<std::uint8_t> before = books.journal_bytes();
  type("31\rzN");
  run_to_end_of_script();
  EXPECT_EQ(beeps(), 1);
  EXPECT_TRUE(asking_for_a_number());
  EXPECT_EQ(books.journal_bytes(), before);
}

TEST_F(DisplayAndChange, DialogueDuringACorrectionWritesNothing) {
  struct Case {
    const char* key;
    bool ends_program;
  };
  for (const Case& c : {Case{"\x1b", false}, Case{"q", true}}) {
    SCOPED_TRACE(c.ends_program);
    ProgramFixture run_fixture;
    Books run_books(run_fixture.folder.path());
    run_books.write(master, standard_chart(), kJournal);
    const std::vector<std::uint8_t> before = run_books.journal_bytes();
    // Three fields are kept, then 999, which is not in the chart, is typed as the + account. The
    // key that follows answers the dialogue: Escape goes back to the menu, q ends the program.
    run_fixture.terminal.type("31\rY\r\r\r999\r");
    run_fixture.terminal.type(c.key);
    if (c.ends_program) {
      EXPECT_EQ(run_transactions(run_fixture.context), std::nullopt);
    } else {
      EXPECT_THROW(run_transactions(run_fixture.context), ScriptEnded);
      EXPECT_TRUE(run_fixture.row(3).starts_with("║** TRANSACTION **"));
    }
    EXPECT_EQ(run_books.journal_bytes(), before);
  }
}

TEST_F(DisplayAndChange, WithNoAccountsBothSidesShowTheMark) {
  // The account and index files still hold 3010 and 101, so the mark shows that the lookup goes by
  // the count in the master record, not by the length of the files.
  master.account_count = "0";
  write_books();
  type("21\r");
  run_to_end_of_script();
  EXPECT_EQ(row(8), " + Acct ]3010[   ]**NOT ON FILE** [");
  EXPECT_EQ(row(10), " - Acct ]101 [   ]**NOT ON FILE** [");
}

}  // namespace
}  // namespace tallix::testing
