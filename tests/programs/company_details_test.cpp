// Company Details in the periods program: the name and the password change,
// every other byte of the books stays, and the master record is written
// once.

#include <gtest/gtest.h>

#include <string>

#include "e2e/folder_bytes.hpp"
#include "programs/periods_books.hpp"

namespace tallix::testing {
namespace {

std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

class CompanyDetails : public PeriodsTest {
 protected:
  void SetUp() override {
    MasterValues master;
    master.company_name = "OLD NAME";
    master.password = "ABCDE";
    master.current_cycle = "3";
    books.write(master, periods_chart());
    before = folder_bytes(fixture.folder.path());
    old_master = before.at("TLACTPW.DAT");
  }

  // The master record as the details leave it: the old one with the name
  // at bytes 36 to 67 and the password at 31 to 35.
  std::vector<std::uint8_t> master_with(const std::string& name,
                                        const std::string& password) const {
    std::vector<std::uint8_t> master = old_master;
    const std::string fields = padded(password, 5) + padded(name, 32);
    std::copy(fields.begin(), fields.end(), master.begin() + 30);
    master.resize(128, 0);  // written in whole blocks, as every writer does
    return master;
  }

  // Everything but the master file as it was.
  void expect_only_master(const std::vector<std::uint8_t>& master) {
    FolderBytes expected = before;
    expected["TLACTPW.DAT"] = master;
    EXPECT_EQ(folder_bytes(fixture.folder.path()), expected);
  }

  FolderBytes before;
  std::vector<std::uint8_t> old_master;
};

TEST_F(CompanyDetails, TheNameAndThePasswordChangeAndNothingElse) {
  struct Case {
    const char* name;
    const char* keys;  // after the sign-on and option 6
    std::string new_name;
    std::string new_password;
  };
  const Case cases[] = {
      {"a new name, the password kept", "NEW NAME\r\r\rY", "NEW NAME", "ABCDE"},
      {"the name kept, a new password", "\rxy\rxy\r\rY", "OLD NAME", "xy"},
      {"two passwords that differ, asked again", "N\rxy\rxz\rpq\rpq\r\rY", "N",
       "pq"},
      {"blanks typed: no password", "\r          \rY", "OLD NAME", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write_file(fixture.folder / "TLACTPW.DAT", old_master);
    fixture.terminal = ScriptedTerminal();
    type(std::string("ABCDE6") + c.keys + "X");
    ASSERT_TRUE(run().has_value());
    expect_only_master(master_with(c.new_name, c.new_password));
  }
}

TEST_F(CompanyDetails, EscNoOrNothingChangedWritesNothing) {
  for (const char* keys : {"\x1b", "NEW\r\r\rN", "\r\r\r"}) {
    SCOPED_TRACE(keys);
    fixture.terminal = ScriptedTerminal();
    type(std::string("ABCDE6") + keys + "X");
    ASSERT_TRUE(run().has_value());
    EXPECT_EQ(folder_bytes(fixture.folder.path()), before);
  }
}

TEST_F(CompanyDetails, TheFormShowsThePresentNameAndTheMenuTheNewOne) {
  type("ABCDE6");
  run_to_end_of_script();
  EXPECT_EQ(row(2), " Name: ]OLD NAME                        [");
  EXPECT_EQ(row(3), " Pswd: ]     [");
  type("ABCDE6NEW NAME\r\r\rY");
  run_to_end_of_script();
  EXPECT_NE(row(19).find("NEW NAME"), std::string::npos) << row(19);
}

TEST_F(CompanyDetails, TheEquityRangeIsWrittenToItsOwnFileAlone) {
  struct Case {
    const char* name;
    const char* keys;    // the equity field's, after Enter for the others
    std::string record;  // EQUITY.dat; empty: none written
    int beeps;
  };
  const Case cases[] = {
      {"a first account", "1900", " 1900", 0},
      {"outside the liability range, asked again", "999\r20011950", " 1950", 2},
      {"not a number, asked again", "19x\r2000", " 2000", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(fixture.folder / "B" / "EQUITY.dat");
    fixture.terminal = ScriptedTerminal();
    type(std::string("ABCDE6\r\r") + c.keys + "YX");
    ASSERT_TRUE(run().has_value());
    EXPECT_EQ(beeps(), c.beeps);
    FolderBytes expected = before;
    expected["B/EQUITY.dat"] =
        std::vector<std::uint8_t>(c.record.begin(), c.record.end());
    expected["B/EQUITY.dat"].resize(128, 0);
    EXPECT_EQ(folder_bytes(fixture.folder.path()), expected);
  }
}

TEST_F(CompanyDetails, TheFormShowsTheRangeAndEnterKeepsIt) {
  write_file(fixture.folder / "B" / "EQUITY.dat", bytes_of(" 1900"));
  before = folder_bytes(fixture.folder.path());
  type("ABCDE6");
  run_to_end_of_script();
  EXPECT_EQ(row(5), " Equity accounts from # - ]1900[");
  // Enter alone keeps it: nothing changed, nothing asked or written.
  fixture.terminal = ScriptedTerminal();
  type("ABCDE6\r\r\rX");
  ASSERT_TRUE(run().has_value());
  EXPECT_EQ(folder_bytes(fixture.folder.path()), before);
  // The save names the range; N writes nothing.
  fixture.terminal = ScriptedTerminal();
  type("ABCDE6\r\r1950");
  run_to_end_of_script();
  EXPECT_NE(row(10).find("Save the company details (Y/N) -"), std::string::npos)
      << row(10);
  EXPECT_NE(row(14).find("Equity accounts: 1950 to 2000"), std::string::npos)
      << row(14);
  fixture.terminal = ScriptedTerminal();
  type("ABCDE6\r\r    NX");
  ASSERT_TRUE(run().has_value());
  EXPECT_EQ(folder_bytes(fixture.folder.path()), before);
}

}  // namespace
}  // namespace tallix::testing
