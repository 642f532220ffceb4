#include "setup/setup_program.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/program_fixture.hpp"

namespace tallix::testing {
namespace {

class SetupProgram : public ::testing::Test {
 protected:
  RunResult run() { return run_setup(fixture.context); }
  // Reads the folder of this test's own fixture, so a test that builds a second ProgramFixture has
  // to call file_bytes on that one's folder instead.
  std::vector<std::uint8_t> master_bytes() const {
    return file_bytes(fixture.folder / "TLACTPW.DAT");
  }

  // gtest builds a new object for each test, so nothing carries over between tests; repeated run()
  // calls within one test share this folder and terminal.
  ProgramFixture fixture;
};

std::string padded_name(std::string_view name) {
  std::string field(name);
  field.resize(32, ' ');
  return field;
}

// A 69-character record is followed by 59 zero bytes, not spaces, so comparing whole files checks
// the filler as well.
std::vector<std::uint8_t> padded_block(std::string_view record) {
  std::vector<std::uint8_t> block = bytes_of(record);
  block.resize(128, 0);
  return block;
}

// B and : fill the two-character drive field, which ends without Enter; the name, the empty
// password and the one-digit cycle each need one. No key left at the end shows that the form asked
// for exactly these four fields.
TEST_F(SetupProgram, AcmeExampleWritesTheRecordByteForByte) {
  fixture.terminal.type("ACME\r");
  fixture.terminal.enter();  // no password
  fixture.terminal.type("B:");
  fixture.terminal.type("3\r");

  const RunResult hand_over = run();

  ASSERT_TRUE(hand_over.has_value());
  EXPECT_EQ(hand_over->program, "TALLIX.EXE");
  const std::string expected = std::string(" 0   ") + " 0   " + " 0   " +
                               " 0   " + " 0   " + "3    " + "     " + "ACME" +
                               std::string(28, ' ') + "B:";
  // Checks the hand-built text before it is compared: 25 for the counts, 5 for the cycle, 5 for
  // the password, 32 for the name and 2 for the drive make 69.
  ASSERT_EQ(expected.size(), 69U);
  EXPECT_EQ(master_bytes(), padded_block(expected));
  EXPECT_EQ(fixture.terminal.keys_left(), 0U);
}

// The record holds the password as it was typed, so group and others must have no permission bit
// on the file.
TEST_F(SetupProgram, MasterFileIsPrivateToItsOwner) {
  fixture.terminal.type("ACME\rsecr\r\r\r");
  run();
  const auto permissions =
      std::filesystem::status(fixture.folder / "TLACTPW.DAT").permissions();
  using std::filesystem::perms;
  EXPECT_EQ(permissions & (perms::group_all | perms::others_all), perms::none);
}

// Rows and columns count from 1. The label and its bracket take columns 1 to 8, the 32 characters
// of the name 9 to 40, and the closing bracket stands at 41; the colour checks sit on both sides
// of these borders.
TEST_F(SetupProgram, FormRowsFieldsAndColours) {
  fixture.terminal.type("ACME\r");
  // The script ends at the password: the screen stands as the user sees it.
  EXPECT_THROW(run(), ScriptEnded);

  EXPECT_EQ(fixture.row(1),
            "---------------< Tallix Master File Setup >-------------");
  EXPECT_EQ(fixture.row(2), " Name: ]ACME                            [");
  EXPECT_EQ(fixture.row(3), " Pswd: ]     [");
  EXPECT_EQ(fixture.row(4),
            " Drive containing data files ]  [ (Must include ':')");
  EXPECT_EQ(fixture.row(5), " Current Cycle: ]  [");
  EXPECT_EQ(fixture.screen().cursor().row, 3);
  EXPECT_EQ(fixture.screen().cursor().column, 9);
  EXPECT_EQ(fixture.screen().cursor().start_line, 0);
  EXPECT_EQ(fixture.screen().cursor().stop_line, 7);
  // Typed characters in bright white, the form itself in white.
  EXPECT_EQ(fixture.screen().cell(2, 9).colours, kHighlightColours);
  EXPECT_EQ(fixture.screen().cell(2, 12).colours, kHighlightColours);
  EXPECT_EQ(fixture.screen().cell(2, 8).colours, kNormalColours);
  EXPECT_EQ(fixture.screen().cell(2, 41).colours, kNormalColours);
}

// The backspace takes back the b, so a and c remain and two stars show.
TEST_F(SetupProgram, PasswordIsMaskedAndDriveFieldEndsByItself) {
  fixture.terminal.type("ACME\rab\bc\rB:");
  EXPECT_THROW(run(), ScriptEnded);
  EXPECT_EQ(fixture.row(3), " Pswd: ]**   [");
  EXPECT_EQ(fixture.row(4),
            " Drive containing data files ]B:[ (Must include ':')");
  // Two keys fill the drive field: the cursor is already in the cycle field.
  EXPECT_EQ(fixture.screen().cursor().row, 5);
  EXPECT_EQ(fixture.screen().cursor().column, 18);
}

// The 32nd character ends the name field, so pw already lands in the password. B is shorter than
// its field and needs Enter, which leaves a space after it. xy fills the two-character cycle field
// and is stored as typed, widened to five characters, although it is no number.
TEST_F(SetupProgram, SavingMessageAndFieldsStoredAsTyped) {
  fixture.terminal.type("Thirty-two characters exactly!!!");  // ends itself
  fixture.terminal.type("pw");
  fixture.terminal.enter();
  fixture.terminal.type("B\r");
  fixture.terminal.type("xy");

  run();

  EXPECT_EQ(fixture.row(22), "");  // the exit clears the screen
  const std::vector<std::uint8_t> bytes = master_bytes();
  ASSERT_EQ(bytes.size(), 128U);
  const std::string record(bytes.begin(), bytes.begin() + 69);
  EXPECT_EQ(record.substr(25, 5), "xy   ");
  EXPECT_EQ(record.substr(30, 5), "pw   ");
  EXPECT_EQ(record.substr(35, 32), "Thirty-two characters exactly!!!");
  EXPECT_EQ(record.substr(67, 2), "B ");
}

// The first script stops in the cycle field: the master file is there by then, but with 0 bytes,
// so it is created before anything is saved. The second adds the last Enter. Its message is read
// from the last presented screen, because the exit clears the live one.
TEST_F(SetupProgram, SavingMessageShowsOnRow22WhileWriting) {
  fixture.terminal.type("ACME\r\rB:3");
  EXPECT_THROW(run(), ScriptEnded);
  EXPECT_EQ(fixture.row(22), "");
  EXPECT_EQ(std::filesystem::file_size(fixture.folder / "TLACTPW.DAT"), 0U);

  ProgramFixture again;
  again.terminal.type("ACME\r\rB:3\r");
  run_setup(again.context);
  const std::deque<Screen>& shown = again.terminal.presented();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back().row_text(22).substr(0, 15), "--- Saving --- ");
  EXPECT_EQ(shown.back().cell(22, 1).colours, kNormalColours);
}

// A single Enter is the whole script: after an empty name the form asks for no further field, or
// ScriptEnded would be thrown.
TEST_F(SetupProgram, EmptyNameWritesNothingButCreatesTheFile) {
  fixture.terminal.enter();
  const RunResult hand_over = run();
  ASSERT_TRUE(hand_over.has_value());
  EXPECT_EQ(hand_over->program, "TALLIX.EXE");
  EXPECT_TRUE(std::filesystem::exists(fixture.folder / "TLACTPW.DAT"));
  EXPECT_TRUE(master_bytes().empty());
}

TEST_F(SetupProgram, RunningAgainResetsTheCountsOverOldBooks) {
  std::string old = " 12   3    0    0   45   7    pass Old Company" +
                    std::string(21, ' ') + "C:";
  std::vector<std::uint8_t> block = padded_block(old);
  block.resize(256, 'Z');  // whatever lay beyond stays
  write_file(fixture.folder / "TLACTPW.DAT", block);

  fixture.terminal.type("YNew\r\r\r\r");  // yes, start new books
  run();

  const std::vector<std::uint8_t> bytes = master_bytes();
  ASSERT_EQ(bytes.size(), 256U);
  const std::string record(bytes.begin(), bytes.begin() + 69);
  EXPECT_EQ(record.substr(0, 25),
            std::string(" 0   ") + " 0   " + " 0   " + " 0   " + " 0   ");
  EXPECT_EQ(record.substr(25, 10), std::string(10, ' '));
  EXPECT_EQ(bytes[200], 'Z');

  // The old master file is kept whole, private like the original.
  EXPECT_EQ(file_bytes(fixture.folder / "TLACTPW.BAK"), block);
  const auto permissions =
      std::filesystem::status(fixture.folder / "TLACTPW.BAK").permissions();
  using std::filesystem::perms;
  EXPECT_EQ(permissions & (perms::group_all | perms::others_all), perms::none);
}

// Set-up over books that hold accounts or transactions asks first; N or Esc
// goes back to the main menu with every byte as it was, Y goes on to the
// form. A count that reads as no number holds something too.
TEST(SetupOverBooks, AsksBeforeItStartsNewBooks) {
  struct Case {
    const char* counts;  // the first five fields, 25 characters
    const char* question;
  };
  const Case cases[] = {
      {" 12   0    0    0    0   ",
       "These books hold 12 accounts and 0 transactions: start new books (Y/N) "
       "- "},
      {" 0    0    0    0   45   ",
       "These books hold 0 accounts and 45 transactions: start new books (Y/N) "
       "- "},
      {"9999  0    0    0   9999 ",
       "These books hold 9999 accounts and 9999 transactions: start new books "
       "(Y/N) - "},
      {"      0    0    0   9E99 ",
       "These books hold 0 accounts and 9E99 transactions: start new books "
       "(Y/N) - "},
  };
  for (const Case& c : cases) {
    for (const std::string answer : {"n", "N", "\x1b", "qY"}) {
      SCOPED_TRACE(std::string(c.counts) + " answer " + answer);
      ProgramFixture fixture;
      const std::vector<std::uint8_t> old = padded_block(
          std::string(c.counts) + "3    pass " + padded_name("Old") + "B:");
      write_file(fixture.folder / "TLACTPW.DAT", old);
      fixture.terminal.type(answer);
      if (answer.back() == 'Y') {
        // The form follows, empty; the script ends in its name field.
        EXPECT_THROW(run_setup(fixture.context), ScriptEnded);
        EXPECT_EQ(fixture.row(1),
                  "---------------< Tallix Master File Setup >-------------");
        EXPECT_GE(fixture.terminal.beeps(), 1);  // q is no answer
      } else {
        const RunResult hand_over = run_setup(fixture.context);
        ASSERT_TRUE(hand_over.has_value());
        EXPECT_EQ(hand_over->program, "TALLIX.EXE");
        const auto asked = [&](const Screen& shown) {
          // After the frame's side (three bytes of UTF-8) and a blank.
          return shown.row_text(10).find(c.question) == 4U;
        };
        EXPECT_TRUE(std::ranges::any_of(fixture.terminal.presented(), asked));
        EXPECT_FALSE(std::filesystem::exists(fixture.folder / "TLACTPW.BAK"));
      }
      EXPECT_EQ(file_bytes(fixture.folder / "TLACTPW.DAT"), old);
    }
  }
}

TEST_F(SetupProgram, NoBackupWithoutOldBooksOrWithoutSaving) {
  fixture.terminal.type("New\r\r\r\r");
  run();  // the first set-up: there was nothing to keep
  EXPECT_FALSE(std::filesystem::exists(fixture.folder / "TLACTPW.BAK"));

  const std::vector<std::uint8_t> first = master_bytes();
  ProgramFixture again;
  write_file(again.folder / "TLACTPW.DAT", first);
  again.terminal.enter();  // an empty name saves nothing
  run_setup(again.context);
  EXPECT_FALSE(std::filesystem::exists(again.folder / "TLACTPW.BAK"));
  EXPECT_EQ(file_bytes(again.folder / "TLACTPW.DAT"), first);
}

TEST_F(SetupProgram, ResetsAgainKeepTheLastBooksThatCountedAnything) {
  const std::vector<std::uint8_t> counted =
      padded_block(" 12   3    0    0   45   7    pass Old Company" +
                   std::string(21, ' ') + "C:");
  write_file(fixture.folder / "TLACTPW.DAT", counted);
  // Only the books that count something ask before they are started anew.
  for (const char* name : {"yNew\r\r\r\r", "Newer\r\r\r\r"}) {
    SCOPED_TRACE(name);
    fixture.terminal.type(name);
    run();
    EXPECT_EQ(master_bytes()[35], name[0] == 'y' ? name[1] : name[0]);
    EXPECT_EQ(file_bytes(fixture.folder / "TLACTPW.BAK"), counted);
  }

  // Once the new books count something, they are what a reset keeps.
  std::vector<std::uint8_t> new_books = master_bytes();
  new_books[21] = '1';  // one transaction
  write_file(fixture.folder / "TLACTPW.DAT", new_books);
  fixture.terminal.type("YNewest\r\r\r\r");
  run();
  EXPECT_EQ(file_bytes(fixture.folder / "TLACTPW.BAK"), new_books);
}

TEST_F(SetupProgram, AMasterRecordThatCountsNothingReplacesNoBackup) {
  struct Case {
    const char* counts;  // the five count fields, 25 characters
    bool kept;
    bool asks;  // it counts accounts or transactions
  };
  const Case cases[] = {
      {" 0    0    0    0    0   ", false, false},
      {"                         ", false, false},  // blanks read as 0
      {" 0    0    0    0   abc  ", false, false},  // no number reads as 0
      {" 1    0    0    0    0   ", true, true},
      {" 0    2    0    0    0   ", true, false},
      {" 0    0    0    0    9999", true, true},
      {" 0    0    0    0   9E99 ", true, true},  // beyond the range is no 0
      {" 0    0   -1    0    0   ", true, false},
  };
  const std::vector<std::uint8_t> earlier = bytes_of("earlier backup");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counts);
    ProgramFixture run_fixture;
    const std::vector<std::uint8_t> old = padded_block(
        std::string(c.counts) + "3    " + "     " + padded_name("Old") + "B:");
    write_file(run_fixture.folder / "TLACTPW.DAT", old);
    write_file(run_fixture.folder / "TLACTPW.BAK", earlier);
    run_fixture.terminal.type(c.asks ? "YNew\r\r\r\r" : "New\r\r\r\r");
    run_setup(run_fixture.context);
    EXPECT_EQ(file_bytes(run_fixture.folder / "TLACTPW.BAK"),
              c.kept ? old : earlier);
    EXPECT_EQ(file_bytes(run_fixture.folder / "TLACTPW.DAT")[35], 'N');
  }
}

}  // namespace
}  // namespace tallix::testing
