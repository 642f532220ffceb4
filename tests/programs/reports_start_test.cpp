// The report program's start: no books yet, the sign-on, the menu and its
// keys, the error stops; and that nothing it does writes or creates a file
// of the books.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "common/console/key_result.hpp"
#include "common/machine/error_stop.hpp"
#include "programs/reports_books.hpp"
#include "support/recording_storage.hpp"

namespace tallix::testing {
namespace {

namespace fs = std::filesystem;

// Runs the report program over books written to a folder and judges it by its screens, its
// hand-over and the files left behind. The books and the scripted keys must be in place before the
// run starts, since nothing can be added while it goes on. A run ends in one of three ways: a
// hand-over naming the next program, ScriptEnded when the program waits for a key the script
// lacks, or an ErrorStop. Leaving clears the live screen, so what the user last saw is read from
// the presented screens. Tests that loop over cases build a fixture for each, which keeps files
// and screens apart.
class ReportsStart : public ReportsTest {
 protected:
  void write_books(std::string_view password = "") {
    MasterValues master;
    master.account_count = "6";
    master.password = std::string(password);
    books.write(master);
  }
};

TEST_F(ReportsStart, WithoutBooksThePromptBoxSaysSoAndAnyKeyGoesBack) {
  struct Case {
    const char* what;
    bool empty_master_file;
  };
  for (const Case& c :
       {Case{"no master file", false}, Case{"an empty master file", true}}) {
    SCOPED_TRACE(c.what);
    ProgramFixture run_fixture;
    if (c.empty_master_file) {
      write_file(run_fixture.folder / "TLACTPW.DAT", {});
    }
    // Taken after the empty master file is made, so the comparison at the end shows only what the
    // program itself changed.
    const FolderFiles before = folder_files(run_fixture.folder.path());
    run_fixture.terminal.type("q");
    const RunResult hand_over = run_reports(run_fixture.context);

    ASSERT_TRUE(hand_over.has_value());
    EXPECT_EQ(hand_over->program, "tallix.exe");
    const Screen& waiting = run_fixture.terminal.presented().back();
    // row_text keeps the trailing blanks: 17 blanks, a side, 50 characters, a side and 11 blanks
    // make the 80 columns.
    EXPECT_EQ(waiting.row_text(10),
              std::string(17, ' ') +
                  "│ ** No books here: run the Master File Setup **   │" +
                  std::string(11, ' '));
    EXPECT_EQ(run_fixture.terminal.keys_left(), 0U);
    EXPECT_EQ(run_fixture.row(10), "");  // the exit clears the screen
    EXPECT_EQ(folder_files(run_fixture.folder.path()), before);
  }
}

TEST_F(ReportsStart, WithoutAPasswordTheMenuComesUp) {
  write_books();
  // No key is typed, so the script ends at the program's first wait, which must be the menu and
  // not a password question.
  run_to_end_of_script();
  expect_rows(reports_menu("ACME WIDGETS"));
  EXPECT_EQ(fixture.screen().cursor().row, 20);
  EXPECT_EQ(fixture.screen().cursor().column, 43);
  EXPECT_EQ(fixture.screen().cell(2, 31).colours, kHighlightColours);
  EXPECT_EQ(fixture.screen().cell(3, 2).colours, kNormalColours);
}

TEST_F(ReportsStart, ThePasswordSignsOnOrSendsBackToTheMainMenu) {
  struct Case {
    std::string keys;
    bool signed_on;
  };
  // Each entry has five characters and no Return: the fifth key ends the field by itself. TALLY
  // shows that upper and lower case differ.
  const Case cases[] = {{"tally", true}, {"tallx", false}, {"TALLY", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    ProgramFixture run_fixture;
    Books run_books(run_fixture.folder.path());
    MasterValues master;
    master.password = "tally";
    run_books.write(master);
    run_fixture.terminal.type(c.keys);
    if (c.signed_on) {
      // After a good password the menu waits for a key that the script does not have; a hand-over
      // here would mean a refusal.
      EXPECT_THROW(run_reports(run_fixture.context), ScriptEnded);
      // The length counts bytes: the frame's side takes three in UTF-8 and the title 13, which
      // makes 16.
      EXPECT_EQ(run_fixture.row(3).substr(0, 16), "║** REPORTS **");
      continue;
    }
    const RunResult hand_over = run_reports(run_fixture.context);
    ASSERT_TRUE(hand_over.has_value());
    EXPECT_EQ(hand_over->program, "tallix.exe");
    const Screen& refused = run_fixture.terminal.presented().back();
    EXPECT_NE(refused.row_text(10).find("│ Enter Password - *****  "),
              std::string::npos);
    EXPECT_EQ(refused.row_text(14).substr(19, 22), "** Invalid Password **");
  }
}

TEST_F(ReportsStart, KeysOutsideTheOptionsBeepAndWriteThePromptAgain) {
  write_books();
  // Six keys here, with Return and Esc among them, and F1 and Up below make the eight beeps; the x
  // after them leaves the menu.
  type("a9 0\r\x1b");
  fixture.terminal.press(KeyResult(key::Scan::F1));
  fixture.terminal.press(KeyResult(key::Scan::Up));
  type("x");
  const RunResult hand_over = run();
  ASSERT_TRUE(hand_over.has_value());
  EXPECT_EQ(hand_over->program, "tallix.exe");
  EXPECT_EQ(beeps(), 8);
  const std::deque<Screen>& shown = fixture.terminal.presented();
  // One screen stands before each of the nine keys. Screen 0 precedes the first key, so screen i
  // precedes key i + 1, and all must look alike.
  ASSERT_GE(shown.size(), 9U);
  for (std::size_t i = 1; i < 9; ++i) {
    EXPECT_EQ(shown[i].dump(), shown[0].dump()) << "before key " << i + 1;
  }
  EXPECT_EQ(row(3), "");  // the exit clears the screen

  type("X");
  EXPECT_EQ(run()->program, "tallix.exe");
}

TEST_F(ReportsStart, AMissingDriveFolderIsTheErrorStopAfterTheSignOn) {
  MasterValues master;
  // A drive letter stands for a folder of that name below the books' folder, and there is no
  // folder C.
  master.data_drive = "C:";
  master.password = "tally";
  books.write(master);
  // No key follows the password, so the stop has to come before the menu waits; otherwise
  // ScriptEnded would escape the catch below and fail the test.
  type("tally");
  try {
    run();
    FAIL() << "no error stop";
  } catch (const ErrorStop& stop) {
    EXPECT_EQ(stop.kind(), StopKind::kTooManyFiles);
  }
  EXPECT_FALSE(fs::exists(fixture.folder / "C"));
}

TEST_F(ReportsStart, AFileThatCannotBeReadIsTheErrorStopOfItsKind) {
  write_books();
  fs::remove(fixture.folder / "B" / "TALLIX.dat");
  // A folder in the file's place cannot be read as a file by any user, whereas taking away the
  // read permission would not hinder root.
  fs::create_directory(fixture.folder / "B" / "TALLIX.dat");
  type("1");
  try {
    run();
    FAIL() << "no error stop";
  } catch (const ErrorStop& stop) {
    // As the account and transaction programs stop on such a file.
    EXPECT_EQ(stop.kind(), StopKind::kBadFileName);
    EXPECT_NE(stop.detail().find("TALLIX.dat"), std::string::npos)
        << stop.detail();
  }
}

// Books whose count is damaged, or with a FIFO for a file, stop the report
// program as they stop the writers: it never waits on the FIFO.
TEST(ReportsDamagedBooks, ADamagedCountOrAFifoIsTheErrorStopOfItsKind) {
  struct Case {
    const char* what;
    std::string transaction_count;
    bool journal_fifo;
    StopKind stop;
    const char* detail;
  };
  // The second case counts 0 transactions, so the FIFO must stop the program even when the journal
  // has no records to read.
  const Case cases[] = {
      {"a damaged count", "x!", false, StopKind::kBadRecordNumber,
       "TLACTPW.DAT: transaction count \"x!\" is not a number"},
      {"a journal that is a FIFO", "0", true, StopKind::kBadFileName,
       "B/TLtran.DAT: a FIFO, not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramFixture fixture;
    Books books(fixture.folder.path());
    MasterValues master;
    master.account_count = "6";
    master.transaction_count = c.transaction_count;
    books.write(master);
    if (c.journal_fifo) {
      // mkfifo fails when the name is already taken, so the regular journal has to go first.
      fs::remove(fixture.folder / "B" / "TLtran.DAT");
      ASSERT_EQ(::mkfifo((fixture.folder / "B" / "TLtran.DAT").c_str(), 0600),
                0);
    }
    fixture.terminal.type("1");
    try {
      run_reports(fixture.context);
      // Unlike FAIL, this does not return from the test, so the remaining cases still run.
      ADD_FAILURE() << "no error stop";
    } catch (const ErrorStop& stop) {
      EXPECT_EQ(stop.kind(), c.stop);
      EXPECT_EQ(stop.detail(), c.detail);
    }
  }
}

TEST_F(ReportsStart, NoOptionWritesOrCreatesAFileOfTheBooks) {
  MasterValues master;
  master.account_count = "6";
  master.transaction_count = "1";
  books.write(master, standard_chart(),
              {{"Rent", " 3", "10", "03-01-1986", "3010", "101"}});
  fs::remove(fixture.folder / "B" / "TLtran.DAT");  // a missing file reads
                                                    // as empty
  const FolderFiles before = folder_files(fixture.folder.path());
  // The log also catches what comparing the folder before and after would miss, such as a file
  // rewritten with the same bytes or created and removed again.
  RecordingStorage recording(fixture.storage);
  ProgramContext context{fixture.console, recording, fixture.printer};
  // Every option on the screen and the printer, then the export.
  type("1\rS\r1\rP2101\r\rS\r2101\r\rp3S\r3P4 X");
  const RunResult hand_over = run_reports(context);
  ASSERT_TRUE(hand_over.has_value());
  // Keys left over would mean that the script fell out of step with the questions and some reports
  // never ran.
  EXPECT_EQ(fixture.terminal.keys_left(), 0U);

  FolderFiles after = folder_files(fixture.folder.path());
  for (auto it = after.begin(); it != after.end();) {
    // erase returns the next entry, as the iterator to the erased one is no longer valid. Exports
    // and the printer's file are permitted output, so they are dropped before the comparison.
    it = it->first.starts_with("EXPORT") ? after.erase(it) : std::next(it);
  }
  after.erase("LPT1.PRN");
  EXPECT_EQ(after, before);
  for (const std::string& entry : recording.log) {
    if (!entry.starts_with("open ")) {
      // The blank before EXPORT/ ties the match to the start of a path, so a folder of that name
      // deeper down does not pass. Making the folder has no slash after the name and needs its own
      // test.
      EXPECT_TRUE(entry.find(" EXPORT/") != std::string::npos ||
                  entry == "make folder EXPORT")
          << entry;
    } else {
      EXPECT_TRUE(entry.ends_with(" read only")) << entry;
    }
  }
  // One listing for each P in the script, under options 1, 2 and 3; the lower-case p of option 2
  // counts as well.
  EXPECT_EQ(fixture.printer.listings.size(), 3U);
}

}  // namespace
}  // namespace tallix::testing
