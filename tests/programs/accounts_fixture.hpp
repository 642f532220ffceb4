#pragma once

// What the account program tests share: a company set up as the set-up
// program leaves it, accounts put in through the account files, and the
// program run on the scripted console.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "accounts/account_program.hpp"
#include "books/account_files.hpp"
#include "common/machine/number_text.hpp"
#include "common/records/master_record.hpp"
#include "support/book_builder.hpp"
#include "support/menu_screens.hpp"
#include "support/program_fixture.hpp"
#include "support/text.hpp"

namespace tallix::testing {

// The account program's menu, rows 1 to 20, as the user sees it.
inline std::vector<std::string> account_menu(std::string_view company_name) {
  return menu_rows(kAccountMenu, company_name);
}

struct NewAccount {
  std::string number;
  std::string name;
  std::string balance;
  std::string flag;
};

// A program run of its own, with its own data folder: a table of cases
// makes one per case.
struct AccountsBench {
  // The master record as set-up writes it: counts at zero but the account
  // count given, the cycle 3.
  void set_up_company(std::string_view password = "",
                      std::string_view data_drive = "",
                      std::string_view account_count = " 0") {
    MasterFields fields;
    fields.account_count = account_count;
    fields.password = password;
    fields.company_name = "ACME";
    fields.data_drive = data_drive;
    write_file(fixture.folder / "TLACTPW.DAT",
               bytes_of(master_record_bytes(fields)));
  }

  // Accounts put in as the entry screen would, in this order.
  void add_accounts(const std::vector<NewAccount>& accounts) {
    MasterFile master(fixture.storage);
    float account_count = master.read().account_count;
    AccountFiles files(fixture.storage, "  ", AccountFiles::Use::kMaintenance);
    for (const NewAccount& account : accounts) {
      account_count =
          files
              .append_account(master, account_count, account.number,
                              account.name, account.balance, account.flag)
              .value();
    }
  }

  RunResult run() { return run_accounts(fixture.context); }
  // Runs until the script is used up and the program waits for a key.
  void run_to_the_next_key() { EXPECT_THROW(run(), ScriptEnded); }

  std::string file(const std::string& name) const {
    const std::vector<std::uint8_t> bytes = file_bytes(fixture.folder / name);
    return {bytes.begin(), bytes.end()};
  }
  float stored_account_count() const {
    return numeric_value(file("TLACTPW.DAT").substr(0, 5));
  }

  // Rows 1 to rows.size() of the screen against the expected text (trailing
  // blanks dropped on both sides).
  void expect_rows(const std::vector<std::string>& rows) const {
    for (std::size_t row = 0; row < rows.size(); ++row) {
      std::string expected = rows[row];
      while (!expected.empty() && expected.back() == ' ') {
        expected.pop_back();
      }
      EXPECT_EQ(fixture.row(static_cast<int>(row) + 1), expected)
          << "row " << row + 1 << " of\n"
          << fixture.screen().dump();
    }
  }

  void expect_cursor(int row, int column) const {
    EXPECT_EQ(fixture.screen().cursor().row, row);
    EXPECT_EQ(fixture.screen().cursor().column, column);
  }

  ProgramFixture fixture;
};

class AccountsProgram : public ::testing::Test, public AccountsBench {};

}  // namespace tallix::testing
