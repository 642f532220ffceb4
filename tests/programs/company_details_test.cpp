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
      {"a new name, the password kept", "NEW NAME\r\rY", "NEW NAME", "ABCDE"},
      {"the name kept, a new password", "\rxy\rxy\rY", "OLD NAME", "xy"},
      {"two passwords that differ, asked again", "N\rxy\rxz\rpq\rpq\rY", "N",
       "pq"},
      {"blanks typed: no password", "\r          Y", "OLD NAME", ""},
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
  for (const char* keys : {"\x1b", "NEW\r\rN", "\r\r"}) {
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
  type("ABCDE6NEW NAME\r\rY");
  run_to_end_of_script();
  EXPECT_NE(row(19).find("NEW NAME"), std::string::npos) << row(19);
}

}  // namespace
}  // namespace tallix::testing
